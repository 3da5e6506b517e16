// "Doppelseite entfernen" from the storyboard's context menu in the main
// window, on a book whose inner spreads hold photos: the spread is cleared
// and moved to the end, and the page area shows the spread the storyboard
// then highlights (the one that followed), with its photo. Undone, the
// removed spread comes back with its photo and is shown.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "StoryboardSupport.h"
#include "ZelkTest.h"
#include "ZelkTestWidgets.h"
#include "../config/PreferenceTestSupport.h"

#include "ETAppearanceConfig.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsPagesView.h"
#include "ETGraphicsScene.h"
#include "ETImage.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunDoublePageListModel.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListView.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QMainWindow>

class TestEditorSpreadRemoval : public QObject
{
    Q_OBJECT

    ETPhotoFunDoublePageListModel* spreads() const { return StoryboardWindow::editor()->doublePageListModel(); }

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        ETAppearanceConfig::instance()->load();
        PreferenceTestSupport::askNothingAtStart();
        QStringList errors;
        QMainWindow* window = AppTest::startMainWindow(&errors);
        QVERIFY2(window, qPrintable(errors.join(QLatin1Char('\n'))));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        // A new book; a photo of its own dropped from the file manager on
        // each of the first three inner spreads.
        const QString photos = AppTest::writeHolidayPhotos();
        QVERIFY(!photos.isEmpty());
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
            QTRY_COMPARE(StoryboardWindow::editor()->visiblePages().size(), 2);
            ETPhotoFunPage* left = StoryboardWindow::editor()->visiblePages().at(0);
            QVERIFY(AppTest::dropPictureOnMiddle(StoryboardWindow::pageArea(), left,
                                                 photos + QStringLiteral("/urlaub%1.jpg").arg(i)));
            QCOMPARE(StoryboardWindow::photos(StoryboardWindow::editor()->visiblePages()),
                     QStringList({QStringLiteral("urlaub%1.jpg").arg(i)}));
        }
        QTRY_VERIFY(StoryboardWindow::strip()->isVisible() && StoryboardWindow::strip()->isEnabled());
    }

    void removedSpreadGivesWayToTheFollowingOne()
    {
        const int count = spreads()->rowCount();
        QVERIFY(count > 4);
        // The first inner spread, chosen in the storyboard.
        StoryboardWindow::clickRow(1);
        ETPhotoFunPageListView* storyboard = StoryboardWindow::strip();
        QCOMPARE(storyboard->currentIndex().row(), 1);
        QCOMPARE(StoryboardWindow::shownPhotos(), QStringList({QStringLiteral("urlaub0.jpg")}));

        // The context menu over it: "Doppelseite entfernen".
        const QPoint over = storyboard->visualRect(storyboard->currentIndex()).center();
        const QList<ETPhotoFunPageListView::MenuEntry> entries = storyboard->menuEntriesAt(over);
        QVERIFY(entries.contains(ETPhotoFunPageListView::RemoveSpread));
        QCOMPARE(ETPhotoFunPageListView::menuEntryText(ETPhotoFunPageListView::RemoveSpread),
                 QStringLiteral("Doppelseite entfernen"));
        storyboard->applyMenuEntry(ETPhotoFunPageListView::RemoveSpread);
        QCoreApplication::processEvents();

        // The following spread took its place and shows, photo and all; the
        // cleared spread is the second to last.
        QCOMPARE(spreads()->rowCount(), count);
        QCOMPARE(storyboard->currentIndex().row(), 1);
        QCOMPARE(StoryboardWindow::editor()->visiblePages(), spreads()->doublePage(1).pages());
        QCOMPARE(StoryboardWindow::photos(spreads()->doublePage(1).pages()), QStringList({QStringLiteral("urlaub1.jpg")}));
        QCOMPARE(StoryboardWindow::shownPhotos(), QStringList({QStringLiteral("urlaub1.jpg")}));
        QVERIFY(StoryboardWindow::photos(spreads()->doublePage(count - 2).pages()).isEmpty());
        QTest::qWait(600);
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("spread-removed"));

        // Undone: the spread and its photo are back and shown.
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
        QCOMPARE(StoryboardWindow::photos(spreads()->doublePage(1).pages()), QStringList({QStringLiteral("urlaub0.jpg")}));
        QCOMPARE(storyboard->currentIndex().row(), 1);
        QCOMPARE(StoryboardWindow::editor()->visiblePages(), spreads()->doublePage(1).pages());
        QCOMPARE(StoryboardWindow::shownPhotos(), QStringList({QStringLiteral("urlaub0.jpg")}));
        QTest::qWait(600);
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("spread-removal-undone"));
    }
};

ZELK_TEST_MAIN(TestEditorSpreadRemoval)
#include "tst_editorspreadremoval.moc"
