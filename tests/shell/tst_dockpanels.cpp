/*
 * Builds the side panels through their factories and checks that each is wired to the right
 * chooser or controller. Most slots create a panel without a parent, fetch the shared controller
 * behind it, then send a signal or change a widget and look at the other end. The controllers are
 * single instances that outlive the panels, so state left in one slot can reach the next. The
 * setup works on a copy of the demo resources and switches Flickr on there, which the web album
 * test needs. The last slot runs a complete change of print quality with scripted answers.
 */
#include "ZelkTest.h"

#include "DemoResources.h"

#include "../config/PreferenceTestSupport.h"
#include "ZelkScriptedRequester.h"

#include "ET2LinePoliticsWidget.h"
#include "ETApplicationFactory.h"
#include "ETClipartSelectionController.h"
#include "ETConfigGeneral.h"
#include "ETDockWidgetFactory2LinePolitics.h"
#include "ETDockWidgetFactoryBackgrounds.h"
#include "ETDockWidgetFactoryCommunity.h"
#include "ETDockWidgetFactoryDecorations.h"
#include "ETDockWidgetFactoryFrames.h"
#include "ETDockWidgetFactoryImages.h"
#include "ETDockWidgetFactoryLayouts.h"
#include "ETDockWidgetFactoryProductProperties.h"
#include "ETDockWidgetFactoryThemes.h"
#include "ETFadingSelectionController.h"
#include "ETFlickrAPI.h"
#include "ETFotoModeController.h"
#include "ETIconSizeSlider.h"
#include "ETImageListView.h"
#include "ETImageListModel.h"
#include "ETLeftSideController.h"
#include "ETImage.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETPageFlickrControllerOnlineService.h"
#include "ETPlatformIndependent.h"
#include "ETProductRegistry.h"
#include "ETRequesterController.h"
#include "ETTemplate.h"
#include "ETTemplateList.h"
#include "ETTemplateListModel.h"
#include "ETTemplateListView.h"
#include "ETTemplateSelectionControllerBackgrounds.h"
#include "ETTemplateSelectionControllerFrames.h"
#include "ETTemplateSelectionControllerLayouts.h"
#include "ETTemplateSelectionControllerThemeContents.h"
#include "ETThematicCategoryComboBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>

// The side panels: template and decoration choosers, pictures, web albums,
// product properties and the quality of photo prints.
class TestDockPanels : public QObject
{
    Q_OBJECT

    QString m_resources;

    // The button is recognised by its caption alone, and the first match wins; null means that the
    // panel has none, which the callers check before using it.
    static QPushButton* downloadButton(QWidget* panel)
    {
        for (QPushButton* button : panel->findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String("mehr herunterladen..."))
                return button;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        // A copy is used because default.xml is rewritten below, and the demo files themselves
        // must stay as they are.
        m_resources = DemoResources::useCopy();
        QVERIFY(!m_resources.isEmpty());
        // Flickr is the only web-album service of this edition.
        QByteArray defaults = ZelkTest::readFile(m_resources + QStringLiteral("/default.xml"));
        // If the exact text is not found, replace changes nothing and no check here notices;
        // flickrOnlyOffersItsPage would then fail at isWanted.
        defaults.replace("<useFlickrService>false</useFlickrService>", "<useFlickrService>true</useFlickrService>");
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/default.xml"), defaults));
        ETRequesterController::connectProgramSeams();
    }

    void coverBackgroundsHideCategoriesAndDownload()
    {
        // The factory is a temporary that is gone after this statement, while the panel lives on.
        // Having no parent, the panel belongs to the unique_ptr.
        std::unique_ptr<QWidget> panel(ETDockWidgetFactoryBackgrounds().createWidget(nullptr));
        auto* categories = panel->findChild<ETThematicCategoryComboBox*>();
        QPushButton* download = downloadButton(panel.get());
        QVERIFY(categories && download);
        ETTemplateSelectionControllerBackgrounds* chooser = ETTemplateSelectionControllerBackgrounds::instance();
        // Signals are public in Qt, so the test can emit them on the chooser's behalf. The panel
        // is never shown, so isVisible would be false throughout; isHidden tells whether a widget
        // was hidden explicitly. At the end, disconnect returns true only if the connection
        // existed, which proves the wiring without starting a download.
        emit chooser->specialCoverBackgroundsVisible(true);
        QVERIFY(categories->isHidden());
        QVERIFY(download->isHidden());
        emit chooser->specialCoverBackgroundsVisible(false);
        QVERIFY(!categories->isHidden());
        QVERIFY(!download->isHidden());
        // The download button asks the chooser.
        QVERIFY(QObject::disconnect(download, &QPushButton::clicked, chooser,
                                    &ETTemplateSelectionController::downloadMore));
    }

    void categoryBoxFollowsItsChooser()
    {
        std::unique_ptr<QWidget> panel(ETDockWidgetFactoryThemes().createWidget(nullptr));
        auto* categories = panel->findChild<ETThematicCategoryComboBox*>();
        QVERIFY(categories);
        QVERIFY(categories->showAll());
        ETTemplateSelectionControllerThemeContents* chooser = ETTemplateSelectionControllerThemeContents::instance();
        emit chooser->availableCategoriesChanged(ETThematicCategorySet({ETThematicCategory(QStringLiteral("Hochzeit")),
                                                                        ETThematicCategory(QStringLiteral("Urlaub"))}),
                                                 ETThematicCategory(QStringLiteral("Urlaub")));
        // Two categories give three entries, because the box also has one for showing everything.
        // That entry is first, so index 1 below is "Hochzeit".
        QCOMPARE(categories->count(), 3);
        QCOMPARE(categories->currentText(), QStringLiteral("Urlaub"));
        // QComboBox sends activated only when the user picks an entry, not when code sets the
        // index, so the choice is imitated by emitting it.
        emit categories->activated(1);
        QCOMPARE(chooser->templateModel()->thematicCategories().names(), QStringList({QStringLiteral("Hochzeit")}));
    }

    void downloadOfOneDecorationPanelOnly()
    {
        // One factory instance serves both panels. Each download button must therefore follow only
        // the chooser passed to createWidget; otherwise the fading signal would hide the clipart
        // button too.
        ETDockWidgetFactoryDecorations* factory = ETDockWidgetFactoryDecorations::instance();
        std::unique_ptr<QWidget> cliparts(factory->createWidget(nullptr, ETClipartSelectionController::instance()));
        std::unique_ptr<QWidget> fadings(factory->createWidget(nullptr, ETFadingSelectionController::instance()));
        QPushButton* clipartDownload = downloadButton(cliparts.get());
        QPushButton* fadingDownload = downloadButton(fadings.get());
        QVERIFY(clipartDownload && fadingDownload);
        emit ETFadingSelectionController::instance()->enableDownloadMore(false);
        QVERIFY(fadingDownload->isHidden());
        QVERIFY(!clipartDownload->isHidden());
        emit ETFadingSelectionController::instance()->enableDownloadMore(true);
        QVERIFY(!fadingDownload->isHidden());
        auto* view = cliparts->findChild<QListView*>();
        QVERIFY(view);
        QCOMPARE(view->model(), ETClipartSelectionController::instance()->model());
        // Decorations can be dragged out of the list, but nothing can be dropped into it.
        QCOMPARE(view->dragDropMode(), QAbstractItemView::DragOnly);
        QCOMPARE(view->spacing(), 10);
    }

    void onlyTheLayoutViewReachesItsChooser()
    {
        // The panels are added below in the same order as these choosers, because the loop pairs
        // them by index. Layouts must stay first: the loop expects a selection for index 0 only.
        ETTemplateSelectionController* choosers[] = {
            ETTemplateSelectionControllerLayouts::instance(), ETTemplateSelectionControllerBackgrounds::instance(),
            ETTemplateSelectionControllerThemeContents::instance(), ETTemplateSelectionControllerFrames::instance()};
        std::vector<std::unique_ptr<QWidget>> panels;
        panels.emplace_back(ETDockWidgetFactoryLayouts().createWidget(nullptr));
        panels.emplace_back(ETDockWidgetFactoryBackgrounds().createWidget(nullptr));
        panels.emplace_back(ETDockWidgetFactoryThemes().createWidget(nullptr));
        panels.emplace_back(ETDockWidgetFactoryFrames().createWidget(nullptr));
        ETTemplate templ;
        for (int i = 0; i < 4; ++i) {
            // One template is enough to make index(0, 0) valid for the activation below.
            choosers[i]->templateModel()->setTemplates(ETTemplateList({&templ}));
            QSignalSpy activations(choosers[i], &ETTemplateSelectionController::templateSelected);
            const QList<ETTemplateListView*> views = panels.at(i)->findChildren<ETTemplateListView*>();
            QCOMPARE(views.size(), 1);
            QCOMPARE(views.first()->model(), choosers[i]->templateModel());
            emit views.first()->activated(choosers[i]->templateModel()->index(0, 0));
            // Activating an entry in the layouts view makes its chooser report one selection; the
            // other three views show the same kind of model but must report none.
            QCOMPARE(activations.count(), i == 0 ? 1 : 0);
            // The list holds a pointer to the local template, while the chooser's model outlives
            // this slot, so the model is emptied before the pointer goes stale.
            choosers[i]->templateModel()->setTemplates(ETTemplateList());
        }
        // The layouts panel hands its sub-category box to its chooser.
        QVERIFY(ETTemplateSelectionControllerLayouts::instance()->comboBox());
        QCOMPARE(ETTemplateSelectionControllerLayouts::instance()->comboBox()->parentWidget(), panels.front().get());
    }

    void flickrOnlyOffersItsPage()
    {
        QVERIFY(ETDockWidgetFactoryCommunity::isWanted());
        std::unique_ptr<QWidget> panel(ETDockWidgetFactoryCommunity().createWidget(nullptr));
        // The box is fetched from the controller and not searched for in the panel; the parent
        // check below shows that it is the one this panel created.
        QComboBox* services = ETLeftSideController::instance()->serviceBox();
        QVERIFY(services);
        QCOMPARE(services->parentWidget(), panel.get());
        // Entry 0 is only a heading, and Flickr follows as entry 1. The entry's data, the
        // service's own index and its page in the stack are all 1, so these numbers have to stay
        // in step.
        QCOMPARE(services->count(), 2);
        QCOMPARE(services->itemText(0), QStringLiteral("Verfügbare Services"));
        QCOMPARE(services->itemText(1), QStringLiteral("Meine Bilder bei Flickr"));
        QCOMPARE(services->itemData(1).toInt(), 1);
        QCOMPARE(ETFlickrAPI::instance()->index(), 1);
        auto* pages = panel->findChild<QStackedWidget*>();
        QCOMPARE(pages->count(), 2);
        QStandardItemModel* albums = ETPageFlickrControllerOnlineService::instance()->albumModel();
        QVERIFY(!ETFlickrAPI::isLoggedIn());
        services->setCurrentIndex(1);
        QCOMPARE(pages->currentIndex(), 1);
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("Flickr"));
        // The chosen service's page controller refreshes its albums: without
        // a login the tree stays empty.
        QCOMPARE(albums->rowCount(), 0);
        // Choosing the heading again has to lead back to the first page.
        services->setCurrentIndex(0);
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(albums->rowCount(), 0);
    }

    void sliderStoresTheIconSizeAtOnce()
    {
        const QString home = ZelkTest::makeTempDir(QStringLiteral("bilder"));
        // The content is no real picture, so the row expected below depends on the file being
        // listed, not on its being decoded.
        QVERIFY(ZelkTest::writeFile(home + QStringLiteral("/a.jpg"), "x"));
        // The folder has to be set before the panel is built, as the panel opens with it as the
        // current directory.
        ETConfigGeneral::instance()->setPicturesHome(home);
        std::unique_ptr<QWidget> panel(ETDockWidgetFactoryImages().createWidget(nullptr));
        ETLeftSideController* pictures = ETLeftSideController::instance();
        QCOMPARE(pictures->currentDirectory(), QDir::toNativeSeparators(QDir(home).absolutePath()));
        // The tree's selection loads the folder after the list's short delay.
        QTRY_COMPARE(pictures->directoryModel()->rowCount(), 1);
        ETImageListView* view = pictures->currentImageListView();
        QVERIFY(view);
        QCOMPARE(view->selectionMode(), QAbstractItemView::ExtendedSelection);
        auto* slider = panel->findChild<ETIconSizeSlider*>(QStringLiteral("icon slider links"));
        QVERIFY(slider);
        QCOMPARE(slider->value(), ETConfigGeneral::instance()->defaultIconSizeLeft());
        // A slider reports only real changes, so the new value must differ from the current one:
        // 90 normally, or 91 if it already stands at 90.
        slider->setValue(slider->value() == 90 ? 91 : 90);
        // The value is read back because a slider limits it to its own range; the checks below
        // then compare with what was really set.
        const int size = slider->value();
        QCOMPARE(PreferenceTestSupport::stored(QStringLiteral("IconSizeLeft")).toString(), QString::number(size));
        QCOMPARE(view->iconSize(), QSize(size, size));
    }

    void calendarStartRanges()
    {
        std::unique_ptr<QWidget> panel(ETDockWidgetFactoryProductProperties().createWidget(nullptr));
        auto* year = panel->findChild<QSpinBox*>(QStringLiteral("startyear"));
        auto* month = panel->findChild<QSpinBox*>(QStringLiteral("startmonth"));
        QVERIFY(year && month);
        QCOMPARE(year->minimum(), 1900);
        QCOMPARE(year->maximum(), 2200);
        QCOMPARE(month->minimum(), 1);
        QCOMPARE(month->maximum(), 12);
        // A spin box pulls values outside its range to the nearest limit instead of refusing them:
        // 2500 becomes 2200, and month 0 becomes 1.
        year->setValue(2500);
        QCOMPARE(year->value(), 2200);
        month->setValue(0);
        QCOMPARE(month->value(), 1);
    }

    // Standard prints while the cart holds premium prints: the user is asked;
    // refusing keeps premium.
    void qualityChangeAsksFirst()
    {
        ETApplicationFactory::installPanelSteps();
        std::unique_ptr<QWidget> panel(ETDockWidgetFactory2LinePolitics().createWidget(nullptr));
        auto* politics = qobject_cast<ET2LinePoliticsWidget*>(panel.get());
        QVERIFY(politics);
        QButtonGroup* group = politics->buttonGroup();
        // The button ids are also the product group numbers: 1 for premium and 128 for standard,
        // as the productGroup checks below confirm.
        QRadioButton* premium = qobject_cast<QRadioButton*>(group->button(1));
        QRadioButton* standard = qobject_cast<QRadioButton*>(group->button(128));
        QCOMPARE(premium->text(), QStringLiteral("Premium Qualität..."));
        QCOMPARE(standard->text(), QStringLiteral("Standard Qualität..."));
        // This sets the starting point explicitly, since the controller is shared and may hold
        // another group.
        ETFotoModeController::instance()->setProductGroup(1);
        QVERIFY(premium->isChecked());
        // Two lines of the demo catalogue's premium 10 x 15 prints.
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("prints"));
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        QVERIFY(photo.save(folder + QStringLiteral("/print.jpg")));
        ETImage picture{QFileInfo(folder + QStringLiteral("/print.jpg"))};
        ETProductAbstract* premiumPrint = ETProductRegistry::instance()->productById(9397);
        QVERIFY(premiumPrint);
        // The same picture is added twice so that the cart has two lines; the conversion must
        // later move both, hence the count of 2.
        QVERIFY(ETOrderGroup::instance()->addItem(&picture, premiumPrint, 1));
        QVERIFY(ETOrderGroup::instance()->addItem(&picture, premiumPrint, 1));
        ZelkScriptedRequester scripted;
        // The answer is queued before the click because the question is asked and answered while
        // click is still running.
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Premiumqualität"));
        standard->click();
        // Two premium lines still lead to a single question.
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Hinweis"));
        // Clicking a radio button checks it right away, so a refusal has to set the premium button
        // back as well as keep the product group.
        QVERIFY(premium->isChecked());
        QCOMPARE(ETFotoModeController::instance()->productGroup(), 1);
        // Agreeing converts the cart and switches.
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Standardqualität"));
        standard->click();
        QVERIFY(standard->isChecked());
        QCOMPARE(ETFotoModeController::instance()->productGroup(), 128);
        QVERIFY(!ETOrderGroup::instance()->hasPremiumPhotos());
        QCOMPARE(ETOrderGroup::instance()->orderForProductType(128)->count(), 2);
        // The cart is shared and its items were made from the local picture, so it is emptied
        // while that picture still exists.
        ETOrderGroup::instance()->removeAll();
    }
};

ZELK_TEST_MAIN(TestDockPanels)
#include "tst_dockpanels.moc"
