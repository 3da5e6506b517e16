// Ctrl+Z and its redo keys inside a text being typed into, as the user
// presses them on the keyboard: the keys take back and bring back what was
// typed (the text's own history while it has the keyboard), also for a text
// clicked into again later and with words the spell check looked at.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "ZelkTest.h"

#include "ETGraphicsItemText.h"
#include "ETGraphicsPagesView.h"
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
};

ZELK_TEST_MAIN(TestEditorTextUndoKeys)
#include "tst_editortextundokeys.moc"
