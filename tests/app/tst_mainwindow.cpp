/*
 * Tests the main window and its docks against the program's real singletons: controller, cart,
 * configuration, dock manager and stored settings. These outlive a single test, so tests empty the
 * cart, return to the start page and take their docks out of the manager before they end, and a
 * new test has to do the same. Questions to the user are answered by a ZelkScriptedRequester,
 * whose count shows how many were asked. Qt Test runs the slots in the order they are declared,
 * and some rely on the lock preference an earlier one left behind.
 */
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "AppTestSupport.h"
#include "ZelkScriptedRequester.h"

#include "ETAppearanceConfig.h"
#include "ETApplicationActionContext.h"
#include "ETApplicationCloseSteps.h"
#include "ETApplicationConfig.h"
#include "ETApplicationController.h"
#include "ETConfigGeneral.h"
#include "ETController.h"
#include "ETDockWidget.h"
#include "ETDockWidgetManager.h"
#include "ETDockWidgetTitleBar.h"
#include "ETMainWindow.h"
#include "ETImage.h"
#include "ETMenu.h"
#include "ETOrderGroup.h"
#include "ETOrderSaver.h"
#include "ETPlatformIndependent.h"
#include "ETProductRegistry.h"
#include "ETProgramMode.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Refuses to be left for ProgramModeNone, the case met when the window closes, and agrees to every
// other mode. For ProgramModeEditor as the next mode mayLeave gives true, for ProgramModeNone
// false.
class MainWindowRefusingController : public ETController
{
public:
    MainWindowRefusingController()
        : ETController(0, nullptr, "RefusingController")
    {
    }
    bool mayLeave(ETProgramModeID next) override { return next != ProgramModeNone; }
};

// Opens the store under the program's own organisation and application name, so tests and program
// read and write the same keys. QSettings cannot be copied; returning it works only because the
// object is created in the return expression itself, so do not put it in a named variable first.
QSettings settings()
{
    return QSettings(QString::fromLatin1(ETConfig::OrganisationName), QString::fromLatin1(ETConfig::ApplicationName));
}

} // namespace

// Closing the main window, its title, the side panels and the file menu.
class TestMainWindow : public QObject
{
    Q_OBJECT

    QString m_resources;
    // The one picture behind all cart lines, made by the first fillCart() call. The cart is handed
    // a plain pointer to it, so it has to live until the lines are gone.
    std::unique_ptr<ETImage> m_picture;

    ETApplicationController* controller() { return ETApplicationController::instance(); }

    // Replaces default.xml and reloads the configuration, since writing the file alone changes
    // nothing in the running program. The title is inserted as it is, so it must not contain
    // characters that XML reserves. A failing QVERIFY leaves only this helper, not the test that
    // called it.
    void writeDefaultXml(const QByteArray& windowTitle)
    {
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/default.xml"),
                                    "<default><windowtitle>" + windowTitle + "</windowtitle></default>"));
        ETApplicationConfig::instance()->load();
    }

    // Lines of standard prints (article 2130 of the fixture) of one picture.
    void fillCart(int lines)
    {
        // The picture is created once and kept for later calls; a small JPEG on disk is enough.
        if (!m_picture) {
            const QString pictures = ZelkTest::makeTempDir(QStringLiteral("pictures"));
            QImage photo(40, 30, QImage::Format_RGB32);
            photo.fill(Qt::darkCyan);
            QVERIFY(photo.save(pictures + QStringLiteral("/print.jpg")));
            m_picture = std::make_unique<ETImage>(QFileInfo(pictures + QStringLiteral("/print.jpg")));
        }
        ETProductAbstract* print = ETProductRegistry::instance()->productById(2130);
        QVERIFY(print);
        // The same picture and product are added again and again, and each call must count as a
        // line of its own: fillCart(3) has to end with a count of 3.
        for (int i = 0; i < lines; ++i)
            QVERIFY(ETOrderGroup::instance()->addItem(m_picture.get(), print, 1));
        // Holds only if the cart was empty at the start, so callers clear it first.
        QCOMPARE(ETOrderGroup::instance()->count(), lines);
    }

private slots:
    void initTestCase()
    {
        // The folder must be known before anything else here, as both the fixture and default.xml
        // are written into it.
        m_resources = AppTest::setUpResources();
        QVERIFY(!m_resources.isEmpty());
        // Key accounts and price lists of prints, for lines in the cart.
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("cart/lines")), m_resources));
        // Written after the fixture has been copied in, so that this default.xml is the one that
        // gets loaded.
        writeDefaultXml("Fotowelt");
        ETApplicationActionContext::install();
        ETApplicationCloseSteps::install();
        QVERIFY(controller()->changeTo(ProgramModeStartPage));
    }

    void init() { ZelkTest::failOnDeadConnections(); }

    void cleanupTestCase()
    {
        // The lines go before the picture they were made from.
        ETOrderGroup::instance()->removeAll();
        m_picture.reset();
    }

    // The title is built as configured title, " - ", document, and an asterisk once modified.
    // Marking twice must not give "**", and an empty document title drops the separator and the
    // mark as well.
    void titleCarriesOneModificationMark()
    {
        ETMainWindow* window = ETMainWindow::instance();
        window->setDocumentTitle(QStringLiteral("Urlaub.qpt"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Fotowelt - Urlaub.qpt"));
        window->markModified();
        window->markModified();
        QCOMPARE(window->windowTitle(), QStringLiteral("Fotowelt - Urlaub.qpt*"));
        window->setDocumentTitle(QString());
        QCOMPARE(window->windowTitle(), QStringLiteral("Fotowelt"));
    }

    // With no configured title the separator still stands: an empty string, " - " and "Warenkorb"
    // give " - Warenkorb". The usual title is written back at the end because later tests share
    // the configuration.
    void emptyConfiguredTitleLeavesTheModeTitle()
    {
        writeDefaultXml(QByteArray());
        ETProgramMode* cart = controller()->programMode(ProgramModeCart);
        cart->setTitle(QStringLiteral("Warenkorb"));
        QVERIFY(controller()->changeTo(ProgramModeCart));
        QCOMPARE(ETMainWindow::instance()->windowTitle(), QStringLiteral(" - Warenkorb"));
        QVERIFY(controller()->changeTo(ProgramModeStartPage));
        writeDefaultXml("Fotowelt");
    }

    // The current mode is asked before the cart is. With 3 lines in the cart a question would be
    // due, but as the mode refuses to be left, closing stops earlier and the scripted requester,
    // which has no answer ready, must stay at 0 requests.
    void refusedModeLeaveAsksNoCartQuestion()
    {
        MainWindowRefusingController refusing;
        ETProgramMode* editor = controller()->programMode(ProgramModeEditor);
        editor->setController(&refusing);
        QVERIFY(controller()->changeTo(ProgramModeEditor));
        fillCart(3);
        ZelkScriptedRequester scripted;
        ETMainWindow* window = ETMainWindow::instance();
        window->show();
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QCOMPARE(scripted.count(), 0);
        QCOMPARE(controller()->currentModeID(), ProgramModeEditor);
        // The controller is a local object, so the mode has to let go of it before the function
        // ends. Doing so before the change of mode also keeps it from being asked again.
        editor->setController(nullptr);
        QVERIFY(controller()->changeTo(ProgramModeStartPage));
        ETOrderGroup::instance()->removeAll();
    }

    // An empty answer stands for "no question expected". Only "Warenkorb speichern" may save,
    // while discarding closes the window too, but without a save.
    void cartQuestionOnClose_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("questions");
        QTest::newRow("empty cart, no question") << 0 << QString() << true << false << 0;
        QTest::newRow("keep running") << 2 << "Programm nicht beenden" << false << false << 1;
        QTest::newRow("save the cart") << 2 << "Warenkorb speichern" << true << true << 1;
        QTest::newRow("discard the cart") << 2 << "Warenkorb verwerfen" << true << false << 1;
    }
    void cartQuestionOnClose()
    {
        QFETCH(int, items);
        QFETCH(QString, answer);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        QFETCH(int, questions);
        ETOrderGroup::instance()->removeAll();
        fillCart(items);
        ZelkScriptedRequester scripted;
        if (!answer.isEmpty())
            scripted << ZelkScriptedRequester::Answer::buttonText(answer);
        // Tells saving from discarding, which both close the window: the signal must come once for
        // the first and not at all for the second.
        QSignalSpy lastOrder(ETOrderSaver::instance(), &ETOrderSaver::lastOrderSaved);
        ETMainWindow* window = ETMainWindow::instance();
        window->show();
        QCOMPARE(window->close(), closed);
        QCOMPARE(scripted.count(), questions);
        QCOMPARE(lastOrder.count(), saved ? 1 : 0);
        QVERIFY(scripted.errors().isEmpty());
        // In the "keep running" row the window is still open at this point; hiding it gives the
        // next row the same start.
        window->hide();
        ETOrderGroup::instance()->removeAll();
    }

    // A cart that cannot be written at quitting (here a folder stands at the
    // file's name, as a full disk refuses it) is not given up: the user is
    // told, the program stays open and the cart keeps its lines.
    void cartThatCannotBeSavedKeepsTheProgramOpen()
    {
        ETOrderGroup::instance()->removeAll();
        fillCart(2);
        const QString file = ETOrderSaver::lastOrderFile().absoluteFilePath();
        // An earlier test may have saved a cart here, and mkpath cannot create a folder where a
        // file of that name stands.
        QFile::remove(file);
        QVERIFY(QDir().mkpath(file));
        // Runs also when a failing check leaves the function early. Otherwise the folder would
        // stay at the file's name and block every later save of the cart.
        const auto cleanup = qScopeGuard([&] {
            QDir(file).removeRecursively();
            ETOrderGroup::instance()->removeAll();
        });
        ZelkScriptedRequester scripted;
        // Two answers in the order they are needed: first the question about the cart, then the
        // notice that saving failed.
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Warenkorb speichern"))
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ETMainWindow* window = ETMainWindow::instance();
        window->show();
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QCOMPARE(scripted.count(), 2);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        // The last request is the notice, not the question. Its title happens to match the text of
        // the button chosen before, so the message text is checked as well.
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Warenkorb speichern"));
        QVERIFY2(scripted.lastRequest().text.contains(QStringLiteral("nicht beendet")), qPrintable(scripted.lastRequest().text));
        QCOMPARE(ETOrderGroup::instance()->count(), 2);
        window->hide();
    }

    // Closing a maximised window may change only the "maximized" flag. The stored 640 x 480 at
    // (12, 34) is the geometry to return to later and must not be overwritten by the size of the
    // full screen.
    void maximisedCloseKeepsTheOldGeometry()
    {
        {
            // The inner block ends the life of this QSettings, so the values are written out
            // before the window touches the same keys.
            QSettings store = settings();
            store.setValue(QStringLiteral("mainwindow/size"), QSize(640, 480));
            store.setValue(QStringLiteral("mainwindow/pos"), QPoint(12, 34));
            store.setValue(QStringLiteral("mainwindow/maximized"), false);
        }
        ETMainWindow* window = ETMainWindow::instance();
        window->showMaximized();
        QVERIFY(window->isMaximized());
        // Needs an empty cart, since a filled one would bring up a question that nobody answers
        // here.
        QVERIFY(window->close());
        QSettings store = settings();
        QCOMPARE(store.value(QStringLiteral("mainwindow/size")).toSize(), QSize(640, 480));
        QCOMPARE(store.value(QStringLiteral("mainwindow/pos")).toPoint(), QPoint(12, 34));
        QCOMPARE(store.value(QStringLiteral("mainwindow/maximized")).toBool(), true);
        // The window is a singleton; left maximised, it would start the later tests in that state.
        window->showNormal();
        window->hide();
    }

    // Docks.

    void lockedDockIsDockedWithoutFloatButton()
    {
        // Unlocked first, because the dock has to float before the lock can be seen to bring it
        // back.
        ETConfigGeneral::instance()->setLockDockWidgets(false);
        QMainWindow window;
        auto* dock = new ETDockWidget(QStringLiteral("Bilder"), &window);
        dock->setWidget(new QWidget);
        window.addDockWidget(Qt::LeftDockWidgetArea, dock);
        window.show();
        ETDockWidgetManager* manager = ETDockWidgetManager::instance();
        manager->addDockWidget(File_Selection, dock);
        dock->setFloating(true);
        // isHidden() asks whether the button itself was hidden, whatever the state of its parents;
        // isVisible() would also depend on those.
        QVERIFY(!dock->titleBar()->floatButton()->isHidden());
        ETConfigGeneral::instance()->setLockDockWidgets(true);
        // Applies the changed preference to the registered docks: the floating one must dock
        // again, lose its float button and not be closable.
        manager->updateDockWidgetFeatures();
        QVERIFY(!dock->isFloating());
        QVERIFY(dock->titleBar()->floatButton()->isHidden());
        QVERIFY(!dock->features().testFlag(QDockWidget::DockWidgetClosable));
        // Registering nullptr clears the entry. The manager lives on, while the local window
        // deletes its dock at the end of this function.
        manager->addDockWidget(File_Selection, nullptr);
    }

    void verticalTabsFollowThePreference()
    {
        QMainWindow window;
        auto* dock = new ETDockWidget(QStringLiteral("Layout"), &window);
        window.addDockWidget(Qt::LeftDockWidgetArea, dock);
        ETDockWidgetManager* manager = ETDockWidgetManager::instance();
        manager->addDockWidget(Layout_Selection, dock);
        // Setting the preference must be enough, with no call to the manager in between. This
        // window is a local one, tied to the manager only through the dock registered above.
        ETConfigGeneral::instance()->setDockWidgetVerticalTitleBar(true);
        QVERIFY(window.dockOptions().testFlag(QMainWindow::VerticalTabs));
        ETConfigGeneral::instance()->setDockWidgetVerticalTitleBar(false);
        QVERIFY(!window.dockOptions().testFlag(QMainWindow::VerticalTabs));
        manager->addDockWidget(Layout_Selection, nullptr);
    }

    // Two docks with stored geometry, one marked as floating and one as docked. The first must
    // come back at (100, 50) with 300 x 400; for the second the stored position is ignored, so it
    // must not end up at (700, 700).
    void floatingDockComesBackWhereItWas()
    {
        // Locked docks cannot float, so the lock has to be off before the geometry is restored.
        ETConfigGeneral::instance()->setLockDockWidgets(false);
        QMainWindow window;
        auto* floating = new ETDockWidget(QStringLiteral("Design"), &window);
        auto* docked = new ETDockWidget(QStringLiteral("Rahmen"), &window);
        window.addDockWidget(Qt::LeftDockWidgetArea, floating);
        window.addDockWidget(Qt::LeftDockWidgetArea, docked);
        window.show();
        ETDockWidgetManager* manager = ETDockWidgetManager::instance();
        manager->addDockWidget(Background_Selection, floating);
        manager->addDockWidget(Frame_Selection, docked);
        {
            QSettings store = settings();
            // The keys are "editor.docks.", the dock's name and the part, with numbers and flags
            // stored as text. The names must match what dockWidgetName() gives.
            store.setValue(QStringLiteral("editor.docks.Background_Selection.floating"), QStringLiteral("1"));
            store.setValue(QStringLiteral("editor.docks.Background_Selection.xpos"), QStringLiteral("100"));
            store.setValue(QStringLiteral("editor.docks.Background_Selection.ypos"), QStringLiteral("50"));
            store.setValue(QStringLiteral("editor.docks.Background_Selection.width"), QStringLiteral("300"));
            store.setValue(QStringLiteral("editor.docks.Background_Selection.height"), QStringLiteral("400"));
            store.setValue(QStringLiteral("editor.docks.Frame_Selection.floating"), QStringLiteral("0"));
            store.setValue(QStringLiteral("editor.docks.Frame_Selection.xpos"), QStringLiteral("700"));
            store.setValue(QStringLiteral("editor.docks.Frame_Selection.ypos"), QStringLiteral("700"));
        }
        manager->restoreDockGeometry();
        QVERIFY(floating->isFloating());
        QCOMPARE(floating->pos(), QPoint(100, 50));
        QCOMPARE(floating->size(), QSize(300, 400));
        QVERIFY(!docked->isFloating());
        QVERIFY(docked->pos() != QPoint(700, 700));
        manager->addDockWidget(Background_Selection, nullptr);
        manager->addDockWidget(Frame_Selection, nullptr);
        // The lock is switched on again; windowWithDocksForALook() later expects a registered dock
        // without a float button.
        ETConfigGeneral::instance()->setLockDockWidgets(true);
    }

    // Quality_Selection has no name of its own and falls back to "unknown dockwidget", which then
    // becomes part of its settings keys. Giving it a proper name would leave geometry stored so
    // far under keys that are no longer read.
    void qualityDockGeometryIsStoredUnderTheUnknownName()
    {
        QCOMPARE(ETDockWidgetManager::dockWidgetName(Quality_Selection), QStringLiteral("unknown dockwidget"));
        QCOMPARE(ETDockWidgetManager::dockWidgetName(Storyboard), QStringLiteral("Storyboard"));
        QMainWindow window;
        auto* dock = new ETDockWidget(QStringLiteral("Qualität Auswahl"), &window);
        window.addDockWidget(Qt::LeftDockWidgetArea, dock);
        ETDockWidgetManager* manager = ETDockWidgetManager::instance();
        manager->addDockWidget(Quality_Selection, dock);
        // On the start page saveDockGeometry() must write nothing; the same call in the editor
        // mode below writes all five values.
        QVERIFY(controller()->changeTo(ProgramModeStartPage));
        manager->saveDockGeometry();
        QVERIFY(!settings().contains(QStringLiteral("editor.docks.unknown dockwidget.floating")));
        QVERIFY(controller()->changeTo(ProgramModeEditor));
        manager->saveDockGeometry();
        QSettings store = settings();
        for (const char* key : {"xpos", "ypos", "width", "height", "floating"})
            QVERIFY2(store.contains(QStringLiteral("editor.docks.unknown dockwidget.") + QLatin1String(key)), key);
        // The dock was never undocked, so its flag is stored as the text "0".
        QCOMPARE(store.value(QStringLiteral("editor.docks.unknown dockwidget.floating")).toString(), QStringLiteral("0"));
        QVERIFY(controller()->changeTo(ProgramModeStartPage));
        manager->addDockWidget(Quality_Selection, nullptr);
    }

    void minimiseAndRestoreGiveTheOldSizes()
    {
        QMainWindow window;
        auto* dock = new ETDockWidget(QStringLiteral("Storyboard"), &window);
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        auto* inner = new QWidget(content);
        // The minimum of 200 x 150 would keep the dock from shrinking, so minimising has to get
        // round it and restoring must still give back the exact sizes.
        inner->setMinimumSize(200, 150);
        layout->addWidget(inner);
        dock->setWidget(content);
        dock->setFloating(true);
        dock->resize(320, 260);
        dock->show();
        ETDockWidgetTitleBar* bar = dock->titleBar();
        // Taken after show(), when the layout has settled the sizes, as these are the values to be
        // restored.
        const QSize dockSize = dock->size();
        const QSize contentSize = content->size();
        bar->setMinimized(true);
        QVERIFY(bar->isMinimized());
        QVERIFY(dock->height() < dockSize.height());
        QCOMPARE(bar->minimizeButton()->toolTip(), QStringLiteral("Fenster maximieren"));
        // The second call must have no effect. If it took the small size as the one to remember,
        // toggleMinimize() could not bring back dockSize.
        const QSize minimized = dock->size();
        bar->setMinimized(true); // ignored
        QCOMPARE(dock->size(), minimized);
        bar->toggleMinimize();
        QVERIFY(!bar->isMinimized());
        QCOMPARE(dock->size(), dockSize);
        QCOMPARE(content->size(), contentSize);
        QCOMPARE(bar->minimizeButton()->toolTip(), QStringLiteral("Fenster minimieren"));
    }

    // The tool tip names what the next click will do, not the present state: "abdocken" while
    // docked, "andocken" while floating.
    void floatButtonNamesTheNextStep()
    {
        QMainWindow window;
        auto* dock = new ETDockWidget(QStringLiteral("Bilder"), &window);
        window.addDockWidget(Qt::LeftDockWidgetArea, dock);
        // The features are set directly and the dock is not registered with the manager, so it can
        // float even though an earlier test left the lock on.
        dock->setFeatures(QDockWidget::DockWidgetFloatable | QDockWidget::DockWidgetMovable);
        QCOMPARE(dock->titleBar()->floatButton()->toolTip(), QStringLiteral("Fenster abdocken"));
        dock->titleBar()->toggleFloat();
        QVERIFY(dock->isFloating());
        QCOMPARE(dock->titleBar()->floatButton()->toolTip(), QStringLiteral("Fenster andocken"));
    }

    // The docks are built and checked in every run; only the pictures depend on the folder.
    // Without it the window is neither resized nor shown.
    void windowWithDocksForALook()
    {
        // For a look under a real display: ZELK_SCREENSHOTS names a folder.
        const QString shots = ZelkTest::screenshotFolder();
        if (!shots.isEmpty()) {
            // The demo edition's colours and pictures.
            QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
            ETAppearanceConfig::instance()->load();
        }
        ETMainWindow* window = ETMainWindow::instance();
        window->setDocumentTitle(QStringLiteral("Urlaub.qpt"));
        auto* pictures = new ETDockWidget(QStringLiteral("Bilder"), window);
        pictures->setWidget(new QWidget);
        pictures->widget()->setMinimumSize(240, 300);
        auto* properties = new ETDockWidget(QStringLiteral("Produkteigenschaften"), window);
        properties->setWidget(new QWidget);
        properties->widget()->setMinimumSize(240, 120);
        // Docks added to the same area are stacked in the order they are added, so the properties
        // stand above the pictures.
        window->addDockWidget(Qt::LeftDockWidgetArea, properties);
        window->addDockWidget(Qt::LeftDockWidgetArea, pictures);
        window->setCentralWidget(new QWidget);
        ETDockWidgetManager::instance()->addDockWidget(Product_Properties, properties);
        ETDockWidgetManager::instance()->addDockWidget(File_Selection, pictures);
        // Registering alone must apply the lock, without a call to updateDockWidgetFeatures().
        // This relies on the preference still being on.
        QVERIFY(properties->titleBar()->floatButton()->isHidden());
        if (!shots.isEmpty()) {
            window->resize(900, 600);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QTest::qWait(300);
            QVERIFY(window->grab().save(shots + QStringLiteral("/ETMainWindow.png")));
            QVERIFY(pictures->titleBar()->grab().save(shots + QStringLiteral("/ETDockWidgetTitleBar.png")));
            window->hide();
        }
        // The docks leave the manager first and are deleted afterwards. They have to be deleted by
        // hand, because their parent is the shared main window, which outlives this test.
        ETDockWidgetManager::instance()->addDockWidget(Product_Properties, nullptr);
        ETDockWidgetManager::instance()->addDockWidget(File_Selection, nullptr);
        delete pictures;
        delete properties;
        window->setDocumentTitle(QString());
        // Returns to the test's own resources, in case the demo ones were loaded for the pictures;
        // the appearance is read again to match.
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        ETAppearanceConfig::instance()->load();
    }

    // File menu.

    void menuReportsOnlyExistingFiles()
    {
        ETMenu menu;
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("recent"));
        const QString kept = folder + QStringLiteral("/kept.qpt");
        const QString deleted = folder + QStringLiteral("/deleted.qpt");
        QVERIFY(ZelkTest::writeFile(kept, "<fotobook/>"));
        QVERIFY(ZelkTest::writeFile(deleted, "<fotobook/>"));
        QAction* keptEntry = menu.addAction(QStringLiteral("kept"));
        keptEntry->setData(kept);
        QAction* deletedEntry = menu.addAction(QStringLiteral("deleted"));
        deletedEntry->setData(deleted);
        // Removed only after its entry was set up, so the menu has to look for the file when the
        // entry is triggered, not when it is added.
        QVERIFY(QFile::remove(deleted));
        QSignalSpy files(&menu, &ETMenu::fileInfoTriggered);
        deletedEntry->trigger();
        QCOMPARE(files.count(), 0);
        keptEntry->trigger();
        QCOMPARE(files.count(), 1);
        // The signal carries a QFileInfo made from the path in the entry's data; absolute paths
        // are compared so that the spelling of the folder does not matter.
        QCOMPARE(files.first().first().value<QFileInfo>().absoluteFilePath(), QFileInfo(kept).absoluteFilePath());
    }

    void menuOpensShiftedWithoutAnimation()
    {
        // Switched on first, so that the check below proves that creating an ETMenu switches the
        // effect off. The setting belongs to the whole application, not to one menu.
        QApplication::setEffectEnabled(Qt::UI_AnimateMenu, true);
        ETMenu plain;
        QVERIFY(!QApplication::isEffectEnabled(Qt::UI_AnimateMenu));
        plain.addAction(QStringLiteral("eins"));
        plain.popup(QPoint(300, 300));
        // The real position serves as the reference instead of (300, 300), as a popup may be moved
        // to fit the screen. The second menu has the same single entry and must open exactly 25
        // pixels higher.
        const QPoint unshifted = plain.pos();
        plain.hide();
        ETMenu shifted;
        shifted.addAction(QStringLiteral("eins"));
        shifted.setDisplayOffset(QPoint(0, -25));
        shifted.popup(QPoint(300, 300));
        QCOMPARE(shifted.pos(), unshifted + QPoint(0, -25));
        shifted.hide();
    }
};

ZELK_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
