// "Neues Bild" and "Neuer Text" on an empty inner spread, however the user
// got there: through the menu, a click on the Storyboard, the arrow keys of
// the page area, on a new book, a booklet and a book opened again. Each
// entry shows enabled and makes its frame on the spread; on the cover they
// stay off, as covers take no new frames.
#include "AppTestSupport.h"
#include "CatalogueOrderSupport.h"
#include "EditorWindowSupport.h"
#include "StoryboardSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETActionRegistry.h"
#include "ETApplicationController.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETRoot.h"

#include <QComboBox>
#include <QMainWindow>

namespace {

// Sums over the pages now shown, since a spread can consist of more than one page and a new frame
// may land on either. The type goes to filterByType as a mask, so a combined value would count
// areas of several types together.
int newFramesOnSpread(uint type)
{
    int count = 0;
    for (ETPhotoFunPage* page : ETPhotoFunController::instance()->visiblePages())
        count += int(page->areas().filterByType(type).size());
    return count;
}

} // namespace

// The rows share the one editor window started in initTestCase; each row then starts a product of
// its own, so no row builds on the frames of the one before.
class TestEditorNewFramesOnEmptyPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
    }

    // An empty binding leaves the product's binding as it starts. A way other than "menu" or
    // "storyboard" takes the keyboard branch, so a misspelt one would silently test the arrow
    // keys.
    void newFramesOnAnEmptySpread_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("binding");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("reopened");
        QTest::newRow("book, menu") << QStringLiteral("BKQ6") << QString() << QStringLiteral("menu") << false;
        QTest::newRow("book, storyboard") << QStringLiteral("BKQ6") << QString() << QStringLiteral("storyboard") << false;
        QTest::newRow("book, keys") << QStringLiteral("BKQ6") << QString() << QStringLiteral("keys") << false;
        QTest::newRow("booklet, storyboard") << QStringLiteral("BKQ7") << QStringLiteral("Heft")
                                             << QStringLiteral("storyboard") << false;
        QTest::newRow("book opened again, storyboard") << QStringLiteral("BKQ7") << QString()
                                                       << QStringLiteral("storyboard") << true;
    }
    void newFramesOnAnEmptySpread()
    {
        QFETCH(QString, product);
        QFETCH(QString, binding);
        QFETCH(QString, way);
        QFETCH(bool, reopened);
        ETActionRegistry* actions = ETActionRegistry::instance();
        QVERIFY(AppTest::startProductFromEditor(product));
        // The answer has to be queued before the entry is chosen, because a question is put while
        // the choice is being made. The requester ends with this block and leaves later steps
        // unscripted.
        if (!binding.isEmpty()) {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
            auto* box = qobject_cast<QComboBox*>(ETPhotoFunController::instance()->findWidget(CatalogueOrder::BindingBoxRole));
            QVERIFY(CatalogueOrder::chooseByKeys(box, binding));
        }
        if (reopened) {
            // The book is saved untouched, so its inner pages are still empty when it is opened
            // again.
            const QString project = ZelkTest::makeTempDir(QStringLiteral("projekte")) + QStringLiteral("/Leer.qpt");
            {
                ZelkScriptedRequester scripted;
                scripted << ZelkScriptedRequester::Answer::file(project);
                QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
            }
            // Answers are used in the order they are queued: those for leaving the current book
            // come first, then the file to open.
            ZelkScriptedRequester scripted;
            AppTest::scriptLeavingEditor(scripted);
            scripted << ZelkScriptedRequester::Answer::file(project);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        }
        // Fetched only after a possible reopening, so that the pages compared below belong to the
        // document now in the editor.
        ETPhotoFunController* editor = ETPhotoFunController::instance();
        const ETPhotoFunPageList first = editor->visiblePages();
        QVERIFY(!first.isEmpty());
        const bool coverFirst = first.first()->isCover();
        // A fixed wait, not QTRY_VERIFY: that would pass at the first moment the actions are off
        // and miss one switched on late.
        if (coverFirst) {
            // Covers take no new frames.
            QTest::qWait(200);
            QVERIFY(!actions->getAction(26)->isEnabled());
            QVERIFY(!actions->getAction(27)->isEnabled());
        }

        // On to the next spread: empty inner pages.
        if (way == QLatin1String("menu")) {
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        } else if (way == QLatin1String("storyboard")) {
            // Rows count from 0, so row 1 is the spread after the one shown first.
            QTRY_VERIFY(StoryboardWindow::strip()->isVisible() && StoryboardWindow::strip()->isEnabled());
            StoryboardWindow::clickRow(1);
        } else {
            EditorWindow::view()->setFocus();
            QTest::keyClick(EditorWindow::view()->viewport(), Qt::Key_PageDown);
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY(editor->visiblePages() != first);
        // The counts of exactly 1 below hold only if the spread starts without image and text
        // areas.
        for (ETPhotoFunPage* page : editor->visiblePages())
            QVERIFY(!page->isCover() && page->areas().filterByType(IMAGEAREA | TEXTAREA).isEmpty());
        // Retried, as the actions may be updated later than the shown pages.
        QTRY_VERIFY(actions->getAction(26)->isEnabled());
        QTRY_VERIFY(actions->getAction(27)->isEnabled());
        QVERIFY(EditorWindow::pressToolButton(26));
        // Counted by type, so the image frame made here does not disturb the text count after the
        // second button.
        QCOMPARE(newFramesOnSpread(IMAGEAREA), 1);
        QVERIFY(EditorWindow::pressToolButton(27));
        QCOMPARE(newFramesOnSpread(TEXTAREA), 1);
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file, not in
// a header.
ZELK_TEST_MAIN(TestEditorNewFramesOnEmptyPage)
#include "tst_editornewframesonemptypage.moc"
