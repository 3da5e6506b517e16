// Page numbers switched on in the main window stay numbers through the
// steps that rearrange the book: a spread dragged to another place in the
// storyboard, the page count lowered, and each undone with "Rückgängig".
// Every page from the first numbered one shows its own number, in the size
// chosen in the dialog, after each step.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "PageNumberingSupport.h"
#include "ZelkTest.h"

#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePageListModel.h"
#include "ETPhotoFunModelFotoBook.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPageListView.h"
#include "ETPhotoFunPageNumber.h"
#include "ETRoot.h"
#include "ZelkScriptedRequester.h"

#include <QComboBox>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace {

ETPhotoFunModelFotoBook* pageNumberStepsBook()
{
    return qobject_cast<ETPhotoFunModelFotoBook*>(ETPhotoFunController::instance()->photoFunModel());
}

// What is wrong with the numbers of the book, empty when every page from
// the first numbered one shows its number ("Seite 7") in the chosen size.
QString pageNumberStepsProblem(const char* when)
{
    ETPhotoFunModelFotoBook* book = pageNumberStepsBook();
    if (!book)
        return QStringLiteral("no book");
    int numbered = 0;
    for (ETPhotoFunPage* page : book->pageListModel()->pages()) {
        const int number = page->numberInBook();
        if (number < book->firstNumberedPage)
            continue;
        ++numbered;
        ETPhotoFunPageNumber* area = PageNumbering::areaOf(page);
        const QString where = QStringLiteral("%1, page %2: ").arg(QLatin1String(when)).arg(number);
        if (!area)
            return where + QStringLiteral("no number");
        const QString text = area->toPlainText().trimmed();
        if (text != QStringLiteral("Seite %1").arg(number))
            return where + QStringLiteral("shows \"%1\"").arg(text);
        QTextCursor letters(area->document());
        letters.setPosition(1);
        const qreal size = letters.charFormat().fontPointSize();
        if (qAbs(size - book->pageNumberFontSize) > 0.5)
            return where + QStringLiteral("size %1, wanted %2").arg(size).arg(book->pageNumberFontSize);
    }
    return numbered > 0 ? QString() : QStringLiteral("%1: no numbered page").arg(QLatin1String(when));
}

bool pageNumberStepsUndoOn()
{
    QAction* undo = AppTest::menuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig"));
    return undo && undo->isEnabled();
}

} // namespace

class TestEditorPageNumberSteps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
    }

    void init()
    {
        QVERIFY(AppTest::startBookAtFirstSpread());
        const QString problem = PageNumbering::switchOn(QStringLiteral("centeredBottomBox"), 2.0, 14);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(pageNumberStepsProblem("switched on"), QString());
    }

    void numbersFollowAMovedSpread()
    {
        auto* storyboard = ETRoot::mainWindow()->findChild<ETPhotoFunPageListView*>();
        QVERIFY(storyboard);
        auto* spreads = qobject_cast<ETPhotoFunDoublePageListModel*>(storyboard->model());
        QVERIFY(spreads && spreads->rowCount() > 5);
        ETPhotoFunPage* moved = spreads->doublePage(2).pages().value(0);
        QVERIFY(moved);
        const int before = moved->numberInBook();
        // The spread of pages 3 and 4 dropped on the one of pages 7 and 8,
        // as the storyboard hands its own drags to its model.
        std::unique_ptr<QMimeData> dragged(spreads->mimeData({spreads->index(2)}));
        QVERIFY(spreads->dropMimeData(dragged.get(), Qt::MoveAction, -1, -1, spreads->index(4)));
        QCoreApplication::processEvents();
        QVERIFY(moved->numberInBook() != before);
        QCOMPARE(pageNumberStepsProblem("moved"), QString());
        AppTest::windowShot(QStringLiteral("pagenumbers-moved"));

        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
        QCOMPARE(moved->numberInBook(), before);
        QCOMPARE(pageNumberStepsProblem("undone"), QString());
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Wiederholen")));
        QVERIFY(moved->numberInBook() != before);
        QCOMPARE(pageNumberStepsProblem("redone"), QString());
        QVERIFY(pageNumberStepsUndoOn());
    }

    void numbersKeepTheirSizeWhenFewerPagesAreUndone()
    {
        ETPhotoFunModelFotoBook* book = pageNumberStepsBook();
        QVERIFY(book);
        const int pages = book->numberOfPages(false, false);
        QComboBox* count = nullptr;
        for (QComboBox* box : ETRoot::mainWindow()->findChildren<QComboBox*>()) {
            if (box->isVisible() && box->currentText() == QStringLiteral("%1 Seiten").arg(pages))
                count = box;
        }
        QVERIFY(count && count->count() > 1);
        // More pages first, numbered as well, then back to the fewest.
        // The box takes the arrow keys as the user's choice.
        QTest::keyClick(count, Qt::Key_Down);
        QCoreApplication::processEvents();
        const int more = book->numberOfPages(false, false);
        QVERIFY(more > pages);
        QCOMPARE(pageNumberStepsProblem("more pages"), QString());
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
            QTest::keyClick(count, Qt::Key_Up);
            QTRY_VERIFY(book->numberOfPages(false, false) < more);
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QCOMPARE(book->numberOfPages(false, false), pages);
        QCOMPARE(pageNumberStepsProblem("fewer pages"), QString());

        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
        QCOMPARE(book->numberOfPages(false, false), more);
        QCOMPARE(pageNumberStepsProblem("undone"), QString());
        AppTest::windowShot(QStringLiteral("pagenumbers-fewer-undone"));
    }
};

ZELK_TEST_MAIN(TestEditorPageNumberSteps)
#include "tst_editorpagenumbersteps.moc"
