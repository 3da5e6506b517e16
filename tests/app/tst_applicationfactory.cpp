/*
 * Starts the program once for an edition without photo prints and checks the main window that
 * comes of it: menus, mode pages, docks and the cart. The tests share that one window and the
 * singletons behind it, and Qt Test runs the slots in the order they are declared, so a test finds
 * the state the earlier ones left. The early tests rely on the cart page and the editor not having
 * been made yet; a later one enters the editor, which builds its page and fills its docks. Tests
 * that change the mode go back to the start page at their end.
 */
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "FactoryTestSupport.h"
#include "ZelkScriptedRequester.h"

#include "ETActionRegistry.h"
#include "ETApplicationController.h"
#include "ETApplicationFactory.h"
#include "ETDockWidget.h"
#include "ETDockWidgetManager.h"
#include "ETLeftSideController.h"
#include "ETMainWindow.h"
#include "ETOrderDisplayController.h"
#include "ETPhotoFunController.h"
#include "ETProgramMode.h"
#include "ETRequesterController.h"
#include "ETRoot.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabWidget>

// The main window of an edition that shows the menu bar on Linux and sells
// books, calendars and gifts but no photo prints.
class TestApplicationFactory : public QObject
{
    Q_OBJECT

    QString m_resources;

    static ETApplicationFactory* factory() { return ETRoot::applicationFactory(); }

private slots:
    // Runs once before the tests. When a check fails in here, Qt Test runs none of the test
    // functions, so they may take a started program for granted.
    void initTestCase()
    {
        // The key account file decides what the edition sells, and with it the page count, the
        // stack indices and the docks expected below. An empty result means the resources could
        // not be set up.
        m_resources = FactoryTest::setUpResources(QStringLiteral("keyaccount_nophoto.xml"));
        QVERIFY(!m_resources.isEmpty());
        ETRequesterController::connectProgramSeams();
        // Has to exist before the start so that it is in place for questions asked during it. No
        // answer is queued, and its error list must still be empty afterwards.
        ZelkScriptedRequester scripted;
        ETRoot::start(true);
        QCOMPARE(factory()->startStatus(), 0);
        QVERIFY(scripted.errors().isEmpty());
    }

    void cleanupTestCase() { ETRoot::mainWindow()->hide(); }

    // The cart's page, which the first window does not show, is made right
    // after the window's first paint; until then a placeholder keeps its
    // place.
    void cartPageIsMadeRightAfterTheFirstPaint()
    {
        // This has to be the first test: it needs the cart unbuilt, and the first turn of the
        // event loop may already build it.
        ETApplicationController* application = ETApplicationController::instance();
        QStackedWidget* stack = application->modeStack();
        ETProgramMode* cart = application->programMode(ProgramModeCart);
        QMainWindow* window = ETRoot::mainWindow();
        // A widget counts as visible as soon as it has been shown, painted or not, so this does
        // not clash with the placeholder still being there.
        QVERIFY(window->isVisible());
        QCOMPARE(stack->widget(3)->objectName(), QStringLiteral("cartPlaceholder"));
        // Asks for the state only. Calling widget() here could make the page itself, and the test
        // would no longer show that the paint did it.
        QVERIFY(cart->isWaitingToBeBuilt());
        QVERIFY(!window->findChild<QWidget*>(QStringLiteral("cartSummary")));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Keeps the event loop running until the page is there, or fails after the macro's
        // timeout.
        QTRY_VERIFY(!cart->isWaitingToBeBuilt());
        // Still four: the page takes the placeholder's index 3 instead of being added behind it,
        // so the indices of the other pages hold.
        QCOMPARE(stack->count(), 4);
        QCOMPARE(stack->widget(3)->objectName(), QStringLiteral("cart"));
        QCOMPARE(cart->widget(), stack->widget(3));
        QVERIFY(window->findChild<QWidget*>(QStringLiteral("cartSummary")));
        // Making the page must not raise it.
        QCOMPARE(application->currentModeID(), ProgramModeStartPage);
    }

    void mainWindowForALook()
    {
        const QString shots = ZelkTest::screenshotFolder();
        if (shots.isEmpty())
            QSKIP("ZELK_SCREENSHOTS names no folder");
        QMainWindow* window = ETRoot::mainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Gives the window time to finish painting and any late building before the picture is
        // taken.
        QTest::qWait(500);
        QVERIFY(window->grab().save(shots + QStringLiteral("/ETMainWindow.png")));
        // The "Ansicht" menu opened, for its entries.
        QMenu* view = factory()->menuBar()->actions().at(2)->menu();
        // popup() returns at once, where exec() would block here until the menu is closed.
        view->popup(window->mapToGlobal(QPoint(80, 30)));
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTest::qWait(300);
        QVERIFY(view->grab().save(shots + QStringLiteral("/ETMainWindowAnsicht.png")));
        // An open popup would take the mouse and key input of the tests that follow.
        view->hide();
    }

    void modePagesFollowTheProductLines()
    {
        ETApplicationController* application = ETApplicationController::instance();
        QStackedWidget* stack = application->modeStack();
        QVERIFY(stack);
        // Start page, editor, DVD mode and cart; no prints mode. The editor's
        // page is built when it is first needed: until then a placeholder
        // keeps its place.
        QCOMPARE(stack->count(), 4);
        // The position in this list is the page's index in the stack, so built.at(2), the DVD
        // mode, must be stack->widget(2).
        const QList<ETProgramModeID> built = {ProgramModeStartPage, ProgramModeEditor, ProgramModeDVD, ProgramModeCart};
        // The mode's widget first: asking a page made on demand for it puts
        // the page in place of its placeholder.
        for (int i : {0, 2, 3}) {
            QWidget* page = application->programMode(built.at(i))->widget();
            QCOMPARE(page, stack->widget(i));
        }
        QCOMPARE(stack->widget(1)->objectName(), QStringLiteral("editorPlaceholder"));
        // Index 1 is left out of the loop above because the editor answers null until it is
        // entered; asking for its widget does not build it.
        QVERIFY(!application->programMode(ProgramModeEditor)->widget());
        QVERIFY(!application->programMode(ProgramModeEditor)->controller());
        // Filling the menus did not make the editor either.
        QVERIFY(!ETPhotoFunController::instanceIfMade());
        // The prints mode still has its mode object, only without a page, so callers must be ready
        // for a null widget.
        QVERIFY(!application->programMode(ProgramModeFoto)->widget());
        QCOMPARE(application->programMode(ProgramModeDVD)->docks(), QSet<int>({File_Selection}));
        QCOMPARE(application->currentModeID(), ProgramModeStartPage);
        QCOMPARE(stack->currentIndex(), 0);
    }

    void windowIsShownWithItsMenuBar()
    {
        QMainWindow* window = ETRoot::mainWindow();
        QVERIFY(window->isVisible());
        QMenuBar* bar = factory()->menuBar();
        QVERIFY(bar);
        QCOMPARE(window->menuBar(), bar);
        QStringList titles;
        for (QAction* action : bar->actions())
            titles << action->text();
        // Compares the order too; the tests pick menus by position, such as 0 for "Datei" and 2
        // for "Ansicht".
        QCOMPARE(titles, QStringList({"Datei", "Bearbeiten", "Ansicht", "Rahmen", "Bilder", "Texte", "Gehe zu",
                                      "Fenster"}));
        // "Ansicht" does not start with a separator.
        QMenu* view = bar->actions().at(2)->menu();
        QVERIFY(!view->actions().isEmpty());
        QVERIFY(!view->actions().first()->isSeparator());
        QMenu* file = bar->actions().at(0)->menu();
        // "Öffnen", "Zuletzt geöffnet", "Speichern", "Speichern unter...", a separator, "Beenden".
        QCOMPARE(file->actions().size(), 6);
        QVERIFY(file->actions().at(4)->isSeparator());
        // Compares pointers: the menu holds the registry's own action objects, so enabling or
        // disabling one there shows in the menu as well.
        QCOMPARE(file->actions().at(0), ETActionRegistry::instance()->getAction(112));
        QVERIFY(file->actions().at(1)->menu());
        QCOMPARE(file->actions().at(1)->text(), QStringLiteral("Zuletzt geöffnet"));
        QCOMPARE(file->actions().at(5), ETActionRegistry::instance()->getAction(154));
    }

    // Rebuilds the expected list from the menu table: the ids of its first six menus in order,
    // then 41 and 37, then without 112, 154 and 156. Lists are compared with order and repeats, so
    // an id that occurs in two menus has to occur twice in the result.
    void editorActionsComeFromTheEditingMenus()
    {
        const QList<int> actions = ETProgramMode::editorActions();
        QVERIFY(actions.contains(0));
        for (int never : {112, 154, 156})
            QVERIFY2(!actions.contains(never), qPrintable(QString::number(never)));
        QList<int> expected;
        const QList<QPair<QString, QList<int>>> menus = ETApplicationFactory::menuEntries();
        for (int i = 0; i < 6; ++i)
            expected += menus.at(i).second;
        expected << 41 << 37;
        expected.removeAll(112);
        expected.removeAll(154);
        expected.removeAll(156);
        QCOMPARE(actions, expected);
        // Pins the start of the list by literal ids, since the comparison above would also pass if
        // the menu table itself changed.
        QCOMPARE(actions.mid(0, 3), QList<int>({29, 30, 0}));
    }

    // Has to run before the editor is first entered, because it expects the editor's docks to be
    // empty and hidden.
    void docksAreBuiltRegisteredAndHidden()
    {
        const QList<ETDockWidget*> docks = factory()->docks();
        QStringList names;
        for (ETDockWidget* dock : docks)
            names << dock->objectName();
        QCOMPARE(names, QStringList({"productproperies", "2linepolitics", "storyboard", "images", "layout",
                                     "background", "frames"}));
        // The dock type of each entry of docks(), whose order is not that of the enum: "images" is
        // fourth in the list but has type 0, "storyboard" is third and has type 1.
        const QList<int> types = {5, 6, 1, 0, 2, 3, 4};
        ETDockWidgetManager* manager = ETDockWidgetManager::instance();
        for (int i = 0; i < docks.size(); ++i) {
            QCOMPARE(manager->dockWidget(static_cast<DockWidgetType>(types.at(i))), docks.at(i));
            // isHidden() asks whether the dock itself is hidden, whatever the state of its parent.
            QVERIFY2(docks.at(i)->isHidden(), qPrintable(names.at(i)));
            QCOMPARE(docks.at(i)->parentWidget(), ETRoot::mainWindow());
        }
        QStringList titles;
        for (ETDockWidget* dock : docks)
            titles << dock->windowTitle();
        QCOMPARE(titles, QStringList({"Produkteigenschaften", "Qualität Auswahl", "Storyboard", "Bilder", "Layout",
                                      "Design", "Rahmen"}));
        QMainWindow* window = ETRoot::mainWindow();
        QCOMPARE(window->dockWidgetArea(docks.at(0)), Qt::LeftDockWidgetArea);
        QCOMPARE(window->dockWidgetArea(docks.at(2)), Qt::TopDockWidgetArea);
        QCOMPARE(docks.at(2)->allowedAreas(), Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
        for (int i = 3; i < 7; ++i)
            QCOMPARE(window->dockWidgetArea(docks.at(i)), Qt::LeftDockWidgetArea);
        // Without Flickr and locr the picture dock holds the local panel alone.
        QVERIFY(docks.at(3)->widget()->objectName() != QLatin1String("lokalwebalben"));
        QVERIFY(!docks.at(3)->findChild<QTabWidget*>(QStringLiteral("tablokalwebalben")));
        QVERIFY(ETLeftSideController::instance()->currentImageListView());
        // The editor's docks are empty until the editor is first needed.
        for (int i : {0, 2, 4, 5, 6})
            QVERIFY2(!docks.at(i)->widget(), qPrintable(names.at(i)));
    }

    // The pages of the modes nobody has entered yet are not laid out with
    // the first window; entering the mode lays its page out to the stack.
    void modePagesAreLaidOutWhenFirstRaised_data()
    {
        // Each row needs a mode that has not been entered before in this run, which is why this
        // test stands ahead of the ones that switch modes.
        QTest::addColumn<int>("mode");
        QTest::newRow("DVD") << int(ProgramModeDVD);
        QTest::newRow("cart") << int(ProgramModeCart);
    }
    void modePagesAreLaidOutWhenFirstRaised()
    {
        QFETCH(int, mode);
        ETApplicationController* application = ETApplicationController::instance();
        QVERIFY(QTest::qWaitForWindowExposed(ETRoot::mainWindow()));
        // Asking for the widget makes the page if need be but does not lay it out, as the null
        // layout geometry below shows.
        QWidget* page = application->programMode(static_cast<ETProgramModeID>(mode))->widget();
        QVERIFY(page && page->layout());
        QVERIFY(page->layout()->geometry().isNull());
        QVERIFY(application->changeTo(mode));
        QCoreApplication::processEvents();
        QVERIFY(page->isVisible());
        QCOMPARE(page->geometry(), application->modeStack()->contentsRect());
        // The layout may need further events after the page is shown, so this waits instead of
        // comparing once.
        QTRY_COMPARE(page->layout()->geometry(), page->rect());
        // Direct children only: a widget's geometry is in its parent's coordinates, so deeper ones
        // could not be compared with the page's rectangle.
        const QList<QWidget*> parts = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QVERIFY(!parts.isEmpty());
        for (QWidget* part : parts) {
            // Layouts pass over hidden widgets, whose geometry therefore says nothing.
            if (part->isHidden())
                continue;
            QVERIFY2(page->rect().contains(part->geometry()), qPrintable(part->metaObject()->className()));
            // A size is empty when either side is zero or less, so a part squeezed to 300 x 0
            // fails here.
            QVERIFY2(!part->size().isEmpty(), qPrintable(part->metaObject()->className()));
        }
        QVERIFY(application->raiseHomePage());
    }

    void modesShowTheirDocks()
    {
        ETApplicationController* application = ETApplicationController::instance();
        ETDockWidgetManager* manager = ETDockWidgetManager::instance();
        QVERIFY(application->changeTo(ProgramModeDVD));
        QVERIFY(manager->isDockWidgetVisible(File_Selection));
        QVERIFY(!manager->isDockWidgetVisible(Storyboard));
        QCOMPARE(ETLeftSideController::instance()->currentProgramMode(), int(ProgramModeDVD));
        // The editor shows the layout, design and frame docks as tabs of the
        // picture dock.
        QVERIFY(application->changeTo(ProgramModeEditor));
        // Entering the editor built its page in its place and filled its docks.
        QStackedWidget* stack = application->modeStack();
        // The editor's page replaced its placeholder at index 1, as the cart's did at index 3.
        QCOMPARE(stack->count(), 4);
        QCOMPARE(application->programMode(ProgramModeEditor)->widget(), stack->widget(1));
        QCOMPARE(stack->currentIndex(), 1);
        QVERIFY(application->programMode(ProgramModeEditor)->controller());
        QVERIFY(application->programMode(ProgramModeEditor)->docks().contains(File_Selection));
        QVERIFY(manager->isDockWidgetVisible(Product_Properties));
        // The design dock's tabs in order.
        auto* designTabs = manager->dockWidget(Background_Selection)->findChild<QTabWidget*>();
        QVERIFY(designTabs);
        QCOMPARE(designTabs->count(), 3);
        QCOMPARE(designTabs->tabText(0), QStringLiteral("Hintergrund"));
        QCOMPARE(designTabs->tabText(2), QStringLiteral("Clipart"));
        // The strip shows from two spreads on; the editor's start document has one.
        QVERIFY(!manager->isDockWidgetVisible(Storyboard));
        // tabifiedDockWidgets() lists the docks that share tabs with the given one but not that
        // dock itself, so the picture dock is not looked for.
        const QList<QDockWidget*> tabbed =
            ETRoot::mainWindow()->tabifiedDockWidgets(manager->dockWidget(File_Selection));
        for (DockWidgetType type : {Layout_Selection, Background_Selection, Frame_Selection})
            QVERIFY(tabbed.contains(manager->dockWidget(type)));
        QVERIFY(application->raiseHomePage());
        // The values 0 to 6 are the seven dock types registered with the manager.
        for (int type = 0; type < 7; ++type)
            QVERIFY(!manager->isDockWidgetVisible(static_cast<DockWidgetType>(type)));
    }

    void cartPageIsBroughtUpToDateBeforeItShows()
    {
        ETApplicationController* application = ETApplicationController::instance();
        QSignalSpy updated(ETOrderDisplayController::instance(), &ETOrderDisplayController::contentUpdated);
        QVERIFY(application->changeTo(ProgramModeCart));
        // Checked without running the event loop in between, so the update has to happen inside
        // changeTo(), and exactly once.
        QCOMPARE(updated.count(), 1);
        QVERIFY(application->changeTo(ProgramModeDVD));
        // Leaving the cart must not update it again; the count stays at 1.
        QCOMPARE(updated.count(), 1);
        QVERIFY(application->raiseHomePage());
    }
};

// The test class is declared in this source file with Q_OBJECT, so the moc output has to be
// included at the end, after the class.
ZELK_TEST_MAIN(TestApplicationFactory)
#include "tst_applicationfactory.moc"
