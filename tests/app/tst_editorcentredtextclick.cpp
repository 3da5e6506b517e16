// Clicks into a text in the main window: a book's new text of two lines is
// saved, its box made tall in the project file (and centred upright, as a
// spine text or a file of another program version has it), and opened again
// with "Datei > Öffnen". A click on each line where it shows puts the cursor
// into that line, the first click into the text as well as the next, and a
// word dragged in from another program lands where it is dropped.
// Screenshots are kept when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestWidgets.h"

#include "ETActionRegistry.h"
#include "ETGraphicsItemText.h"
#include "ETGraphicsPagesView.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunText.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDomDocument>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// The free text of the document that starts with the word; null when there
// is none (an empty text: the one just made).
ETPhotoFunText* centredClickText(ETPhotoFunModel* model, const QString& word)
{
    for (ETPhotoFunArea* area : model->pageListModel()->allAreas(TEXTAREA)) {
        auto* text = qobject_cast<ETPhotoFunText*>(area);
        if (!text || text->isPageNumber())
            continue;
        text->buildDocument();
        if (word.isEmpty() ? text->toPlainText().isEmpty() : text->toPlainText().startsWith(word))
            return text;
    }
    return nullptr;
}

// The saved project with the text area that holds the word 1500 high, and
// centred upright when asked; answers what went wrong, empty when done.
QString centredClickMakeTall(const QString& file, const QString& word, bool centred)
{
    QDomDocument project;
    if (!project.setContent(ZelkTest::readFile(file)))
        return QStringLiteral("the saved project is no XML");
    const QDomNodeList texts = project.elementsByTagName(QStringLiteral("text"));
    int changed = 0;
    for (int i = 0; i < texts.size(); ++i) {
        QDomElement text = texts.at(i).toElement();
        if (!text.text().contains(word))
            continue;
        text.setAttribute(QStringLiteral("verticallyCentered"), centred ? QStringLiteral("1") : QStringLiteral("0"));
        text.parentNode().toElement().setAttribute(QStringLiteral("height"), QStringLiteral("1500"));
        ++changed;
    }
    if (changed != 1)
        return QStringLiteral("%1 texts in the saved project").arg(changed);
    return ZelkTest::writeFile(file, project.toByteArray()) ? QString() : QStringLiteral("not written");
}

} // namespace

class TestEditorCentredTextClick : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::startWithBook();
        QVERIFY2(started.isEmpty(), qPrintable(started));
    }

    void clickPutsTheCursorIntoTheLineItHits_data()
    {
        QTest::addColumn<bool>("centred");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("text at the top of its box") << false << QStringLiteral("eins") << QStringLiteral("zwei");
        QTest::newRow("text centred upright") << true << QStringLiteral("drei") << QStringLiteral("vier");
    }
    void clickPutsTheCursorIntoTheLineItHits()
    {
        QFETCH(bool, centred);
        QFETCH(QString, first);
        QFETCH(QString, second);
        // A new text ("Neuer Text") of two lines.
        QAction* newText = ETActionRegistry::instance()->getAction(27);
        QVERIFY(newText && newText->isEnabled());
        newText->trigger();
        QCoreApplication::processEvents();
        ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
        ETPhotoFunText* typed = centredClickText(model, QString());
        QVERIFY(typed);
        const int pageIndex = model->pageListModel()->indexOf(typed->page());
        ETGraphicsPagesView* view = EditorWindow::view();
        auto* item = dynamic_cast<ETGraphicsItemText*>(typed->graphicsItem());
        QVERIFY(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->mapFromScene(item->sceneBoundingRect().center()));
        QCoreApplication::processEvents();
        QVERIFY(item->hasFocus());
        AppTest::typeText(QApplication::focusWidget(), first);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        AppTest::typeText(QApplication::focusWidget(), second);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(8, view->viewport()->height() / 2));
        QCOMPARE(typed->toPlainText(), first + QLatin1Char('\n') + second);

        // Saved, made tall and centred upright in the file, opened again.
        const QString project = ZelkTest::makeTempDir(QStringLiteral("projekte")) + QStringLiteral("/Mitte.qpt");
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(project);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        const QString made = centredClickMakeTall(project, first, centred);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        {
            ZelkScriptedRequester scripted;
            AppTest::scriptLeavingEditor(scripted);
            scripted << ZelkScriptedRequester::Answer::file(project);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        ETPhotoFunModel* reopened = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(reopened && reopened != model);
        ETPhotoFunPage* page = reopened->pageListModel()->page(pageIndex);
        QVERIFY(page);
        for (int i = 0; i < 4 && !ETPhotoFunController::instance()->visiblePages().contains(page); ++i)
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QTRY_VERIFY(ETPhotoFunController::instance()->visiblePages().contains(page));
        ETPhotoFunText* shownText = centredClickText(reopened, first);
        QVERIFY(shownText);
        QCOMPARE(shownText->isVerticallyCentered(), centred);
        item = dynamic_cast<ETGraphicsItemText*>(shownText->graphicsItem());
        QVERIFY(item);
        QCoreApplication::processEvents();
        AppTest::windowShot(QStringLiteral("clicktext-opened-") + first);

        // Each line clicked where it shows: when centred, lower by half the
        // free height. The second line first: the first click into the text.
        QTextDocument* document = shownText->document();
        QCOMPARE(document->blockCount(), 2);
        const double shift = centred ? (item->boundingRect().height() - document->size().height()) * 0.5 : 0.0;
        QVERIFY2(!centred || shift > 300, qPrintable(QString::number(shift)));
        for (const int line : {1, 0}) {
            const QTextBlock block = document->findBlockByNumber(line);
            const QRectF shown = document->documentLayout()->blockBoundingRect(block).translated(0, shift);
            const QPoint at = view->mapFromScene(item->mapToScene(QPointF(shown.left() + 40, shown.center().y())));
            QVERIFY(view->viewport()->rect().contains(at));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QCoreApplication::processEvents();
            QVERIFY(item->hasFocus());
            QCOMPARE(item->textCursor().blockNumber(), line);
        }
        AppTest::typeText(QApplication::focusWidget(), QStringLiteral("X"));
        QVERIFY2(shownText->toPlainText().section(QLatin1Char('\n'), 0, 0).contains(QLatin1Char('X')),
                 qPrintable(shownText->toPlainText()));
        // A word dragged in from another program lands where the second
        // line shows, inside its word (the screen's pixels are coarser than
        // its letters).
        const QTextBlock secondBlock = document->lastBlock();
        const QTextLine secondLine = secondBlock.layout()->lineAt(0);
        const QRectF secondShown =
            document->documentLayout()->blockBoundingRect(secondBlock).translated(0, shift);
        const double inside = (secondLine.cursorToX(1) + secondLine.cursorToX(int(second.size()) - 1)) / 2;
        QMimeData word;
        word.setText(QStringLiteral("Y"));
        QVERIFY(ZelkTest::dropOnto(view->viewport(),
                                   view->mapFromScene(item->mapToScene(QPointF(
                                       secondShown.left() + inside, secondShown.center().y()))),
                                   &word));
        const QString dropped = document->lastBlock().text();
        QCOMPARE(dropped.size(), second.size() + 1);
        QVERIFY2(dropped.indexOf(QLatin1Char('Y')) >= 1 && dropped.indexOf(QLatin1Char('Y')) < second.size(),
                 qPrintable(dropped));
        AppTest::windowShot(QStringLiteral("clicktext-typed-") + first);
        // Left for the next row: the editor's own click elsewhere.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(8, view->viewport()->height() / 2));
    }
};

ZELK_TEST_MAIN(TestEditorCentredTextClick)
#include "tst_editorcentredtextclick.moc"
