// "Neue Doppelseite einfügen" from the storyboard's context menu in the
// main window, on a book whose first inner spreads hold photos: an empty
// spread of the book's end comes in front of the shown spread, the page
// count stays, and the page area shows the new empty spread the storyboard
// highlights. Undone, the spread with its photo is back and shown.
#include "AppTestSupport.h"
#include "StoryboardSupport.h"
#include "ZelkTest.h"
#include "ZelkTestWidgets.h"

#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunDoublePageListModel.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListView.h"

#include <QMainWindow>

class TestEditorSpreadInsert : public QObject
{
    Q_OBJECT

    ETPhotoFunDoublePageListModel* spreads() const { return StoryboardWindow::editor()->doublePageListModel(); }

private slots:
    void initTestCase()
    {
        QVERIFY(StoryboardWindow::startBookWithPhotos(2));
    }

    void insertedSpreadShows()
    {
        const int count = spreads()->rowCount();
        const int pages = StoryboardWindow::editor()->photoFunModel()->numberOfPages();
        QVERIFY(count > 4);
        // The second inner spread, chosen in the storyboard.
        StoryboardWindow::clickRow(2);
        ETPhotoFunPageListView* storyboard = StoryboardWindow::strip();
        QCOMPARE(storyboard->currentIndex().row(), 2);
        QCOMPARE(StoryboardWindow::shownPhotos(), QStringList({QStringLiteral("urlaub1.jpg")}));

        // The context menu over it: "Neue Doppelseite einfügen".
        const QPoint over = storyboard->visualRect(storyboard->currentIndex()).center();
        QVERIFY(storyboard->menuEntriesAt(over).contains(ETPhotoFunPageListView::InsertSpread));
        QCOMPARE(ETPhotoFunPageListView::menuEntryText(ETPhotoFunPageListView::InsertSpread),
                 QStringLiteral("Neue Doppelseite einfügen"));
        storyboard->applyMenuEntry(ETPhotoFunPageListView::InsertSpread);
        QCoreApplication::processEvents();

        // An empty spread of the end came in front: the count stays, the
        // photos' spreads follow it, and the page area shows the empty one.
        QCOMPARE(spreads()->rowCount(), count);
        QCOMPARE(StoryboardWindow::editor()->photoFunModel()->numberOfPages(), pages);
        QCOMPARE(storyboard->currentIndex().row(), 2);
        QVERIFY(StoryboardWindow::photos(spreads()->doublePage(2).pages()).isEmpty());
        QCOMPARE(StoryboardWindow::photos(spreads()->doublePage(1).pages()), QStringList({QStringLiteral("urlaub0.jpg")}));
        QCOMPARE(StoryboardWindow::photos(spreads()->doublePage(3).pages()), QStringList({QStringLiteral("urlaub1.jpg")}));
        QCOMPARE(StoryboardWindow::editor()->visiblePages(), spreads()->doublePage(2).pages());
        QCOMPARE(StoryboardWindow::pageArea()->pageBundle(), spreads()->doublePage(2).pages().first()->buddies());
        QVERIFY(StoryboardWindow::shownPhotos().isEmpty());
        AppTest::windowShot(QStringLiteral("spread-inserted"));

        // Undone: the spread with its photo is back at the row and shown.
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
        QCOMPARE(StoryboardWindow::photos(spreads()->doublePage(2).pages()), QStringList({QStringLiteral("urlaub1.jpg")}));
        QCOMPARE(storyboard->currentIndex().row(), 2);
        QCOMPARE(StoryboardWindow::editor()->visiblePages(), spreads()->doublePage(2).pages());
        QCOMPARE(StoryboardWindow::shownPhotos(), QStringList({QStringLiteral("urlaub1.jpg")}));
        AppTest::windowShot(QStringLiteral("spread-insert-undone"));
    }
};

ZELK_TEST_MAIN(TestEditorSpreadInsert)
#include "tst_editorspreadinsert.moc"
