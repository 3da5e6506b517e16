// Ctrl+Z and its redo keys inside a text being typed into, as the user
// presses them on the keyboard: the keys take back and bring back what was
// typed (the text's own history while it has the keyboard), also for a text
// clicked into again later and with words the spell check looked at. A
// layout's title written into twice, on an inner page and on the cover,
// left by a click beside or by Escape: each Ctrl+Z takes back one step the
// user sees, each Ctrl+Y brings one back.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "ZelkTest.h"

#include "ETGraphicsItemText.h"
#include "ETGraphicsPagesView.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunText.h"
#include "ETRoot.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QKeySequence>
#include <QMainWindow>
#include <QTextDocument>

namespace {

void undoKeysPress(const QKeySequence& keys)
{
    QWidget* target = QApplication::focusWidget();
    QTest::keySequence(target ? target : ETRoot::mainWindow(), keys);
    QCoreApplication::processEvents();
}

// Typed key by key as on a keyboard: the space bar is the space key.
void undoKeysType(const QString& words)
{
    QTest::keyClicks(QApplication::focusWidget(), words);
    QCoreApplication::processEvents();
}

void undoKeysClick(const QPointF& scenePoint)
{
    ETGraphicsPagesView* view = EditorWindow::view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(scenePoint));
    QCoreApplication::processEvents();
}

// The texts on the pages shown, those of page numbers left out.
QList<ETPhotoFunText*> undoKeysTexts()
{
    QList<ETPhotoFunText*> texts;
    for (ETPhotoFunPage* page : ETPhotoFunController::instance()->visiblePages()) {
        for (ETPhotoFunArea* area : page->areas().filterByType(TEXTAREA)) {
            if (auto* text = qobject_cast<ETPhotoFunText*>(area); text && !text->isPageNumber())
                texts.append(text);
        }
    }
    return texts;
}

// A double click on the text as the mouse gives it: a click, then the
// second press that the system reports as the double click, its release.
void undoKeysDoubleClick(ETPhotoFunText* text)
{
    ETGraphicsPagesView* view = EditorWindow::view();
    const QPoint at = view->mapFromScene(text->graphicsItem()->sceneBoundingRect().center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
}

void undoKeysClickBeside()
{
    ETGraphicsPagesView* view = EditorWindow::view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(8, view->viewport()->height() / 2));
    QCoreApplication::processEvents();
}

} // namespace

class TestEditorTextUndoKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        QVERIFY(AppTest::startBookAtFirstSpread());
    }

    void undoKeysTakeBackTheTyping_data()
    {
        QTest::addColumn<bool>("clickedAgain");
        QTest::newRow("new text") << false;
        QTest::newRow("text clicked into again") << true;
    }
    void undoKeysTakeBackTheTyping()
    {
        QFETCH(bool, clickedAgain);
        QVERIFY(EditorWindow::pressToolButton(27));
        auto* item = dynamic_cast<ETGraphicsItemText*>(EditorWindow::view()->scene()->focusItem());
        QVERIFY(item && item->hasFocus());
        ETPhotoFunText* text = qobject_cast<ETPhotoFunText*>(item->area());
        QVERIFY(text);
        QString before;
        if (clickedAgain) {
            undoKeysType(QStringLiteral("Am Meer"));
            undoKeysClickBeside();
            QVERIFY(!item->hasFocus());
            undoKeysClick(item->sceneBoundingRect().center());
            QVERIFY(item->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
            before = text->toPlainText();
        }
        undoKeysType(QStringLiteral(" Somer und Sonne "));
        const QString typed = text->toPlainText();
        QVERIFY(typed.endsWith(QStringLiteral("Somer und Sonne ")));

        // Back step by step to what the text held before the typing; each
        // press changes what shows (letters, or the mark under a misspelt word).
        QString shown = item->document()->toHtml();
        for (int press = 0; press < 10 && text->toPlainText() != before; ++press) {
            undoKeysPress(QKeySequence::Undo);
            QVERIFY(item->hasFocus());
            QVERIFY2(item->document()->toHtml() != shown,
                     qPrintable(QStringLiteral("press %1 left \"%2\"").arg(press + 1).arg(text->toPlainText())));
            shown = item->document()->toHtml();
        }
        QCOMPARE(text->toPlainText(), before);
        // And forward again to the end.
        for (int press = 0; press < 10 && text->toPlainText() != typed; ++press)
            undoKeysPress(QKeySequence::Redo);
        QCOMPARE(text->toPlainText(), typed);
        undoKeysClickBeside();
        QCOMPARE(text->toPlainText(), typed);
    }

    // A layout's title written into twice, as a user does it: a double
    // click into the title, words typed, the text left; a double click
    // again, End, more words, the text left. Each Ctrl+Z then takes back one
    // of the three steps, each showing, and Ctrl+Y brings them back one by one.
    void eachUndoTakesBackOneStep_data()
    {
        QTest::addColumn<bool>("cover");
        // How the text is left: a click beside the pages, or Escape.
        QTest::addColumn<bool>("escape");
        QTest::newRow("inner page, left by a click beside") << false << false;
        QTest::newRow("inner page, left by Escape") << false << true;
        QTest::newRow("cover, left by a click beside") << true << false;
    }
    void eachUndoTakesBackOneStep()
    {
        QFETCH(bool, cover);
        QFETCH(bool, escape);
        QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ6")));
        if (cover) {
            QVERIFY(AppTest::showCoverFromStoryboard());
            QVERIFY(AppTest::doubleClickLayout(QStringLiteral("Einband Titel")));
        } else {
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
            QTRY_COMPARE(ETPhotoFunController::instance()->visiblePages().size(), 2);
            QVERIFY(AppTest::doubleClickLayout(QStringLiteral("Vier Bilder mit Titel")));
        }
        QTRY_VERIFY(!undoKeysTexts().isEmpty());
        ETPhotoFunText* title = undoKeysTexts().constFirst();
        const QString sample = title->toPlainText();
        QVERIFY(!sample.isEmpty());

        const auto leave = [escape] {
            if (escape)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                undoKeysClickBeside();
            QCoreApplication::processEvents();
        };
        undoKeysDoubleClick(title);
        undoKeysType(QStringLiteral("Erster Satz"));
        leave();
        QCOMPARE(title->toPlainText(), QStringLiteral("Erster Satz"));
        undoKeysDoubleClick(title);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        undoKeysType(QStringLiteral(" und mehr"));
        leave();
        QCOMPARE(title->toPlainText(), QStringLiteral("Erster Satz und mehr"));

        // What shows after each press: the title's words, or no title.
        const auto shown = [] {
            const QList<ETPhotoFunText*> texts = undoKeysTexts();
            return texts.isEmpty() ? QStringLiteral("(no title)") : texts.constFirst()->toPlainText();
        };
        const QStringList steps = {QStringLiteral("Erster Satz und mehr"), QStringLiteral("Erster Satz"), sample,
                                   QStringLiteral("(no title)")};
        for (int press = 1; press < steps.size(); ++press) {
            undoKeysPress(QKeySequence::Undo);
            QTRY_COMPARE(shown(), steps.at(press));
        }
        for (int press = steps.size() - 2; press >= 0; --press) {
            undoKeysPress(QKeySequence::Redo);
            QTRY_COMPARE(shown(), steps.at(press));
        }
    }
};

ZELK_TEST_MAIN(TestEditorTextUndoKeys)
#include "tst_editortextundokeys.moc"
