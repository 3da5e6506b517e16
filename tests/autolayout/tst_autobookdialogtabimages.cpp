// The picture tab of the assistant dialog: the pool with its gauge and text,
// the pictures the program was started with, the Delete key, and the
// grouping preview that reaches the settings record.
#include "AutoBookDialogTestSupport.h"
#include "ZelkTest.h"

#include "ETAutoBookDialog.h"
#include "ETAutoBookDialogProductSettingsAbstract.h"
#include "ETAutoBookDialogTabImages.h"
#include "ETAutoBookSettings.h"
#include "ETCluster.h"
#include "ETClusterList.h"
#include "ETFotoBookGauge.h"
#include "ETImageListModelClustered.h"
#include "ETImageListViewClustered.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

namespace {
// Each call builds a dialog of its own, so no test sees pictures another one added. The caller
// owns the dialog, and the tab and model pointers taken from it are good as long as that dialog
// lives.
std::unique_ptr<ETAutoBookDialog> tstImagesTabDialog(const ETProductType& type)
{
    return std::make_unique<ETAutoBookDialog>(nullptr, nullptr, type, 0, false, QStringLiteral("Fotobuch erstellen"),
                                              QString(), QString());
}
} // namespace

class TestAutoBookDialogTabImages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(AutoBookDialogTest::useResources()); }

    // QtTest calls this after each test function, also after a failed one. The source is set
    // through a static function and so outlives the dialogs; without the reset, the source set by
    // one test would still be there for the dialogs of the next.
    void cleanup() { ETAutoBookDialogTabImages::setStartPicturesSource({}); }

    void poolFillsTheGaugeAndTheText()
    {
        auto dialog = tstImagesTabDialog(AutoBookDialogTest::book());
        ETAutoBookDialogTabImages* tab = dialog->imagesTab();
        QVERIFY(tab->gauge());
        // QCOMPARE compares doubles by relative difference, so against 0.0 nothing but an exact
        // zero passes: an empty pool must not move the gauge at all.
        QCOMPARE(tab->gauge()->value(), 0.0);
        tab->poolModel()->addImages(AutoBookDialogTest::photos(40, QStringLiteral("gauge")), false);
        QCOMPARE(tab->imageCount(), 40);
        // The test fixes that 40 pictures lift the gauge off zero, not how far, so the scale of
        // the gauge can change without breaking it.
        QVERIFY(tab->gauge()->value() > 0.0);
        QVERIFY2(tab->descriptionLabel()->text().startsWith(QStringLiteral("<b>Empfehlung:</b> 40 Bilder")),
                 qPrintable(tab->descriptionLabel()->text()));
    }

    void printsHaveNoGauge()
    {
        auto dialog = tstImagesTabDialog(AutoBookDialogTest::prints());
        ETAutoBookDialogTabImages* tab = dialog->imagesTab();
        // The accessor must return null, and the search through the child widgets shows that no
        // gauge sits in the tab without the accessor knowing of it.
        QVERIFY(!tab->gauge());
        QVERIFY(!tab->findChild<ETFotoBookGauge*>());
        // Without a gauge the setter has nothing to move; the call is here to show that it copes
        // with the null gauge.
        tab->setGaugeValue(0.7);
        tab->poolModel()->addImages(AutoBookDialogTest::photos(37, QStringLiteral("prints")), false);
        // The whole text is compared, link target included. Both numbers are 37, so the text
        // counts the complete pool as selected.
        QCOMPARE(tab->descriptionLabel()->text(),
                 QStringLiteral("37 von 37 Bildern werden durch die <a href=\"goto-grouping\">automatische "
                                "Bildauswahl</a> ausgewählt."));
    }

    // The pictures handed to the program at its start fill the first pool
    // only.
    void startPicturesFillThePoolOnce()
    {
        const ETImageList made = AutoBookDialogTest::photos(3, QStringLiteral("start"));
        QStringList files;
        for (ETImage* image : made)
            files << image->absoluteFilePath();
        // The list sits behind a shared pointer because the source may be copied: copies of the
        // lambda then empty the same list. It also lets the lambda change the list without being
        // mutable.
        auto handed = std::make_shared<QStringList>(files);
        // std::exchange returns the paths and leaves an empty list behind. The first call gives
        // three paths, a later one none.
        ETAutoBookDialogTabImages::setStartPicturesSource([handed] { return std::exchange(*handed, QStringList()); });
        auto first = tstImagesTabDialog(AutoBookDialogTest::book());
        QCOMPARE(first->images().size(), 3);
        QVERIFY(first->imagesTab()->descriptionLabel()->text().contains(QStringLiteral("3 Bilder")));
        // The first dialog is still alive here, so the second one must come up empty even while
        // the three pictures are in use elsewhere.
        auto second = tstImagesTabDialog(AutoBookDialogTest::book());
        QCOMPARE(second->images().size(), 0);
    }

    void deleteKeyRemovesSelectedPictures()
    {
        auto dialog = tstImagesTabDialog(AutoBookDialogTest::book());
        dialog->show();
        // A widget gets the keyboard focus only in an active window, so this wait has to come
        // before setFocus and the key press.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        ETAutoBookDialogTabImages* tab = dialog->imagesTab();
        const ETImageList made = AutoBookDialogTest::photos(4, QStringLiteral("delete"));
        tab->poolModel()->addImages(made, false);
        ETImageListViewClustered* view = tab->poolView();
        view->setFocus();
        // The index is looked up by picture, so the test does not depend on how the clustered
        // model arranges its rows. The plain Select flag adds to the selection; with
        // ClearAndSelect the second call would drop the first picture.
        view->selectionModel()->select(tab->poolModel()->indexOfImage(made.at(1)), QItemSelectionModel::Select);
        view->selectionModel()->select(tab->poolModel()->indexOfImage(made.at(2)), QItemSelectionModel::Select);
        QTest::keyClick(view, Qt::Key_Delete);
        // Of the pictures 0 to 3 the middle two go, and the outer two must stay in their old
        // order.
        QCOMPARE(dialog->images(), ETImageList({made.at(0), made.at(3)}));
    }

    // "Gruppierung anzeigen" groups the pool; the groups reach the record
    // while they hold the pool.
    void groupingPreviewReachesTheRecord()
    {
        auto dialog = tstImagesTabDialog(AutoBookDialogTest::book());
        dialog->show();
        ETAutoBookDialogTabImages* tab = dialog->imagesTab();
        tab->poolModel()->addImages(AutoBookDialogTest::photos(6, QStringLiteral("group")), false);
        QVERIFY(!dialog->settings().clusters);
        // The tab is chosen by its position, so a new tab order in the dialog has to be carried
        // over to this number. Leaving the picture tab also gives the check after the click its
        // meaning: the button must bring that tab back.
        dialog->tabWidget()->setCurrentIndex(3);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("applybutton")), Qt::LeftButton);
        QCOMPARE(dialog->tabWidget()->currentWidget(), tab);
        QVERIFY(!tab->poolModel()->clusters().isEmpty());
        const ETAutoBookSettings settings = dialog->settings();
        QVERIFY(settings.clusters);
        // The record holds a bare pointer and the test takes over the list. This comes before the
        // next check because a failed QCOMPARE returns from the function at once and would leak
        // the list.
        std::unique_ptr<ETClusterList> clusters(settings.clusters);
        QCOMPARE(clusters->allItems().size(), 6);
        // Pictures added since: the compiler chooses afresh.
        tab->poolModel()->addImages(AutoBookDialogTest::photos(2, QStringLiteral("later")), false);
        // The groups hold six pictures and the pool now eight, so the record must come with a null
        // pointer again, as before the grouping.
        QVERIFY(!dialog->settings().clusters);
    }
};

ZELK_TEST_MAIN(TestAutoBookDialogTabImages)
#include "tst_autobookdialogtabimages.moc"
