// Set-up shared by the tests of the composition root.
#pragma once

#include "DemoResources.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkTestWidgets.h"

#include "ETActionRegistry.h"
#include "ETAppearanceConfig.h"
#include "ETStartScreenAction.h"
#include "ETStartScreen.h"
#include "ETStartScreenButton.h"
#include "ETStartScreenSideWidget.h"
#include "ETStartScreenTabWidget.h"
#include "ETPushButton.h"
#include "ETApplicationController.h"
#include "ETApplicationFactory.h"
#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETDecorationRegistry.h"
#include "ETDockWidget.h"
#include "ETDockWidgetManager.h"
#include "ETGeonamesAPI.h"
#include "ETGraphicsBackground.h"
#include "ETGraphicsPagesView.h"
#include "ETLoginDialog.h"
#include "ETGeonamesItem.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunEditorAccess.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETImageListView.h"
#include "ETPhotoFunPageListView.h"
#include "ETPhotoFunSurroundingFactory.h"
#include "ETPlatformIndependent.h"
#include "ETProgramModeID.h"
#include "ETRequesterController.h"
#include "ETRoot.h"
#include "ETSearchImageController.h"
#include "ETSurroundingMaker.h"
#include "ETTemplate.h"
#include "ETTemplateListModel.h"
#include "ETTemplateListView.h"
#include "ETTemplateRegistry.h"
#include "ETTemplateRegistryWatcher.h"
#include "ETThemeFactory.h"
#include "ETThemeLookup.h"
#include "zelk.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QModelIndex>
#include <QMouseEvent>
#include <QPair>
#include <QProcess>

#include <csignal>
#include <QProcessEnvironment>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>

namespace AppTest {

// The user presses the mouse on the picture of the row, moves it away
// and lets go at the point of the target widget: the list's own drag runs,
// and its data reach the target as the window system hands over a drop
// there, which performs a move when the target takes it. Whether the
// target took the drop.
inline bool dragPicture(ETImageListView* list, int row, QWidget* target, const QPoint& to)
{
    QWidget* viewport = list->viewport();
    const QPoint from = ZelkTest::visiblePointOf(list, list->model()->index(row, 0));
    if (!viewport->rect().contains(from))
        return false;
    bool ran = false;
    bool dropped = false;
    list->setDragRunner([&](QDrag* drag, Qt::DropActions actions) {
        ran = true;
        QDragEnterEvent enter(to, actions, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDragMoveEvent move(to, actions, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
        if (!enter.isAccepted() || !move.isAccepted())
            return Qt::IgnoreAction;
        QDropEvent drop(QPointF(to), actions, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        dropped = drop.isAccepted();
        return dropped ? Qt::MoveAction : Qt::IgnoreAction;
    });
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    const QPoint away = from + QPoint(QApplication::startDragDistance() + 10, 0);
    for (const QPoint& at : {from + QPoint(2, 0), away}) {
        QMouseEvent moved(QEvent::MouseMove, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &moved);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, away);
    list->setDragRunner({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    if (!ran)
        qWarning("dragPicture: the list started no drag");
    return dropped;
}

// dragPicture onto the point of the same list.
inline bool dragPictureWithinList(ETImageListView* list, int row, const QPoint& to)
{
    return dragPicture(list, row, list->viewport(), to);
}

// A picture of the widget as it shows, saved as "<name>.png" in the
// screenshot folder (ZelkTestShots.h).
using ZelkTest::shot;

// The canvas item of a page's content background in the view: the one
// taking drops; null when the view shows none for the page.
inline ETGraphicsBackground* dropTarget(ETGraphicsPagesView* view, ETPhotoFunPage* page)
{
    for (QGraphicsItem* item : view->scene()->items()) {
        auto* background = dynamic_cast<ETGraphicsBackground*>(item);
        if (background && background->acceptDrops() && background->background()->page() == page)
            return background;
    }
    return nullptr;
}

// The main window as it shows after a moment for its paint, saved as
// "<name>.png" in the screenshot folder; nothing without the folder.
inline void windowShot(const QString& name)
{
    if (ZelkTest::screenshotFolder().isEmpty())
        return;
    QTest::qWait(600);
    ZelkTest::shot(ETRoot::mainWindow(), name);
}

// Pictures dragged from the file manager and dropped onto the middle of
// the page's drop target; false when the view shows none for the page.
inline bool dropPicturesOnMiddle(ETGraphicsPagesView* view, ETPhotoFunPage* page, const QStringList& files)
{
    ETGraphicsBackground* target = dropTarget(view, page);
    if (!target)
        return false;
    QMimeData pictures;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    pictures.setUrls(urls);
    ZelkTest::dropOnto(view->viewport(), view->mapFromScene(target->sceneBoundingRect().center()), &pictures);
    QCoreApplication::processEvents();
    return true;
}

inline bool dropPictureOnMiddle(ETGraphicsPagesView* view, ETPhotoFunPage* page, const QString& file)
{
    return dropPicturesOnMiddle(view, page, {file});
}

// Double-clicks the layout of that name in the list of the layout panel's
// first tab (the panel raised, the tab chosen) once the list offers it,
// waiting up to five seconds; false when the panel or the layout is
// missing.
// The first tab of the layout panel (its list and picture-count filter),
// the panel raised and the tab chosen; null without the panel.
inline QWidget* layoutPanelTab()
{
    ETDockWidget* dock = ETDockWidgetManager::instance()->dockWidget(Layout_Selection);
    auto* tabs = dock ? dock->findChild<QTabWidget*>() : nullptr;
    if (!tabs)
        return nullptr;
    dock->raise();
    tabs->setCurrentIndex(0);
    return tabs->widget(0);
}

inline ETTemplateListView* layoutPanelList()
{
    QWidget* tab = layoutPanelTab();
    return tab ? tab->findChild<ETTemplateListView*>() : nullptr;
}

inline bool doubleClickLayout(const QString& name)
{
    ETTemplateListView* list = layoutPanelList();
    auto* layouts = list ? qobject_cast<ETTemplateListModel*>(list->model()) : nullptr;
    if (!layouts)
        return false;
    QModelIndex named;
    const auto find = [layouts, &named, &name] {
        for (int row = 0; row < layouts->rowCount(); ++row) {
            const QModelIndex index = layouts->index(row, 0);
            if (ETTemplate* layout = layouts->templateAt(index); layout && layout->name() == name)
                named = index;
        }
        return named.isValid();
    };
    if (!QTest::qWaitFor(find))
        return false;
    list->scrollTo(named);
    const QPoint at = list->visualRect(named).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

// Private resource and writable resource folders with an empty
// "appearance.xml" (the appearance defaults); answers the resource folder,
// or an empty string when a folder could not be set.
inline QString setUpResources()
{
    const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
    if (!ETPlatformIndependent::setResourceDir(resources)
        || !ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable")))
        || !ZelkTest::writeFile(resources + QStringLiteral("/appearance.xml"), "<appearance/>"))
        return QString();
    ETAppearanceConfig::instance()->load();
    return resources;
}

// A copy of the demo resources (with the same empty appearance) for the
// tests that open projects, whose products come from the demo catalogue.
inline QString setUpDemoResources()
{
    const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
    if (!ZelkTest::copyTree(ZelkTest::sourceResourcesDir(), resources) || !ETPlatformIndependent::setResourceDir(resources)
        || !ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable")))
        || !ZelkTest::writeFile(resources + QStringLiteral("/appearance.xml"), "<appearance/>"))
        return QString();
    ETAppearanceConfig::instance()->load();
    return resources;
}

// The main window started as the program starts it: the program's seams and
// services installed, the templates and decorations read at once rather than on a
// worker, 1280 × 1000 and shown. A new product does not start the assistant
// by itself (its tests start it from the menu). Null when the start told the user of an
// error (the messages go to *errors) or the window did not show.
// startMainWindowUnexposed() is the same start up to the window's show, before
// the window system exposed it (nothing painted yet).
inline QMainWindow* startMainWindowUnexposed(QStringList* errors = nullptr)
{
    ETRequesterController::connectProgramSeams();
    installProgramSeams();
    connectServices();
    ETConfigEditor::instance()->setEnableAssistant(false);
    ETTemplateRegistry::instance();
    ETDecorationRegistry::instance();
    ZelkScriptedRequester scripted;
    ETRoot::start(true);
    if (errors)
        *errors = scripted.errors();
    if (!scripted.errors().isEmpty())
        return nullptr;
    return ETRoot::mainWindow();
}

inline QMainWindow* startMainWindow(QStringList* errors = nullptr)
{
    QMainWindow* window = startMainWindowUnexposed(errors);
    if (!window)
        return nullptr;
    window->resize(1280, 1000);
    return QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

// The start screen's button of the action ("<id>: normal"); null when the
// start screen has none.
inline ETPushButton* startButton(const QString& description)
{
    auto* screen = ETRoot::mainWindow()->findChild<ETStartScreen*>();
    if (!screen)
        return nullptr;
    for (ETPushButton* button : screen->startButtons()) {
        ETStartScreenAction* action = screen->actionOf(button);
        if (action && action->description() == description)
            return button;
    }
    return nullptr;
}

// Clicks the start screen's button of the action with the mouse; false when
// there is none.
inline bool clickStartButton(const QString& description)
{
    ETPushButton* button = startButton(description);
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    return true;
}

// Starts a new product with a click on its start-page button ("<id>:
// normal"); true when the editor shows it.
inline bool startProduct(const QString& id)
{
    ETPushButton* button = startButton(id + QStringLiteral(": normal"));
    if (!button)
        return false;
    button->click();
    QCoreApplication::processEvents();
    return ETApplicationController::instance()->currentModeID() == ProgramModeEditor;
}

// The first page of the spread the editor shows that is a normal page
// (not a cover or an end paper); null when it shows none.
inline ETPhotoFunPage* firstNormalPageShown()
{
    for (ETPhotoFunPage* shown : ETPhotoFunController::instance()->currentDoublePage().pages()) {
        if (shown->isNormalPage())
            return shown;
    }
    return nullptr;
}

// The answers for leaving the editor without keeping its product: a
// changed one is asked about in the end-of-editing window (neither saved
// nor put into the cart, "OK"), otherwise "Nein" to the cart.
inline void scriptLeavingEditor(ZelkScriptedRequester& scripted)
{
    ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
    if (model && model->isDirty()) {
        scripted.setOnDialog([](QDialog* dialog) {
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                box->setChecked(false);
        });
        // The window, then the question whether the changes go.
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"))
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
    } else {
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
    }
}

// A new product from the start page, as the user starts one from the
// editor: back to the start page (leaving the editor: "Nein" to the cart; a
// changed product is asked about in the end-of-editing window instead,
// neither saved nor put into the cart), then a click on its button.
inline bool startProductFromEditor(const QString& id)
{
    ETApplicationController* application = ETApplicationController::instance();
    if (application->currentModeID() != ProgramModeStartPage) {
        ZelkScriptedRequester scripted;
        scriptLeavingEditor(scripted);
        if (!application->raiseHomePage())
            return false;
    }
    return startProduct(id);
}

// The entry of the menu bar's menu with the title, as the user sees it
// ("&" mnemonics ignored); null when there is none.
inline QAction* menuEntry(const QString& menuTitle, const QString& entry)
{
    QMenuBar* bar = ETRoot::applicationFactory()->menuBar();
    if (!bar)
        return nullptr;
    for (QAction* top : bar->actions()) {
        if (top->text().remove(QLatin1Char('&')) != menuTitle || !top->menu())
            continue;
        QMenu* menu = top->menu();
        // The program refreshes some entries as the menu opens.
        emit menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            if (action->text().remove(QLatin1Char('&')) == entry)
                return action;
        }
    }
    return nullptr;
}

// Chooses the menu entry: false when it is missing, hidden or switched off.
inline bool chooseMenuEntry(const QString& menuTitle, const QString& entry)
{
    QAction* action = menuEntry(menuTitle, entry);
    if (!action || !action->isEnabled() || !action->isVisible())
        return false;
    action->trigger();
    QCoreApplication::processEvents();
    return true;
}

// The template registry started as the program's start starts it, so that
// its reloads reach the panels; true once a reload has come through
// (waiting up to twenty seconds).
inline bool startTemplateRegistry()
{
    ETTemplateRegistryWatcher* watcher = ETTemplateRegistryWatcher::instance();
    QSignalSpy reloads(watcher, &ETTemplateRegistryWatcher::templatesReloaded);
    watcher->initTemplateRegistry();
    return QTest::qWaitFor(
        [&reloads] {
            ETTemplateRegistry::instance()->reloadTemplates();
            return !reloads.isEmpty();
        },
        20000);
}

// A new photo book from its start-page button, shown at its first inner
// spread through "Ansicht > zur nächsten Seite wechseln"; true once the
// editor shows the spread's two pages (waiting up to five seconds).
inline bool startBookAtFirstSpread()
{
    if (!startProduct(QStringLiteral("BKQ6"))
        || !chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")))
        return false;
    return QTest::qWaitFor(
        [] { return ETPhotoFunController::instance()->currentDoublePage().pages().size() == 2; });
}

// The demo's own "appearance.xml" in the resource copy in place of the
// empty one: on Linux the program shows the menu bar, as the demo does.
inline bool useDemoAppearance(const QString& resources)
{
    const QString file = resources + QStringLiteral("/appearance.xml");
    if (!QFile::remove(file) || !QFile::copy(ZelkTest::sourceResourcesDir() + QStringLiteral("/appearance.xml"), file))
        return false;
    ETAppearanceConfig::instance()->load();
    return true;
}

// The start page through the menu "Gehe zu" (when another mode is current),
// then the side and the tab by clicks on their buttons; false when one is
// missing or hidden.
inline bool showStartTab(int side, int tab)
{
    if (ETApplicationController::instance()->currentModeID() != ProgramModeStartPage
        && !chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln")))
        return false;
    auto* screen = ETRoot::mainWindow()->findChild<ETStartScreen*>();
    if (!screen || ETApplicationController::instance()->currentModeID() != ProgramModeStartPage)
        return false;
    ETStartScreenButton* sideButton = screen->sideColumn()->button(side);
    if (!sideButton || !sideButton->isVisible())
        return false;
    QTest::mouseClick(sideButton, Qt::LeftButton);
    ETStartScreenTabWidget* row = screen->tabRows().value(side);
    ETStartScreenButton* tabButton = row ? row->button(tab) : nullptr;
    if (!tabButton || !tabButton->isVisible())
        return false;
    QTest::mouseClick(tabButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    return true;
}

// Clicks the tile of the start action ("<id>: <theme>") shown on the
// current page; false when it is missing or hidden.
inline bool clickShownTile(const QString& description)
{
    ETPushButton* tile = startButton(description);
    if (!tile || !tile->isVisible())
        return false;
    QTest::mouseClick(tile, Qt::LeftButton);
    QCoreApplication::processEvents();
    return true;
}

// The prints tile "<id>" of the demo start page's side "Fotos & Poster"
// (side 2, first tab) clicked, the prints mode's enter dialog answered with
// the classic choice and "Ok"; true when the prints mode is current then.
inline bool enterPrintsFromStartPage(const QString& id)
{
    ZelkScriptedRequester scripted;
    scripted.setOnDialog([](QDialog* dialog) {
        if (auto* classic = ZelkTest::buttonWithText<QRadioButton>(dialog, QStringLiteral("Die klassische Bildauswahl")))
            QTest::mouseClick(classic, Qt::LeftButton);
    });
    scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"));
    if (!showStartTab(2, 0) || !clickShownTile(id + QStringLiteral(": normal")))
        return false;
    return scripted.errors().isEmpty() && ETApplicationController::instance()->currentModeID() == ProgramModeFoto;
}

// Adds a product button (a "<product …>" element) to the first tab of the
// start screen of the resource copy, as an edition offering it would have.
inline bool addStartScreenProduct(const QString& resources, const QByteArray& product)
{
    const QString layout = resources + QStringLiteral("/startscreen/layout.xml");
    QByteArray xml = ZelkTest::readFile(layout);
    const int at = int(xml.indexOf("  </tab>"));
    if (at <= 0)
        return false;
    xml.insert(at, "   " + product + "\n");
    return ZelkTest::writeFile(layout, xml);
}

// Adds the premium prints' button to the start screen of the resource
// copy, as an edition selling premium prints has it.
inline bool addPremiumPrintsTile(const QString& resources)
{
    return addStartScreenProduct(resources, "<product action=\"new\" id=\"premiumfoto\" xpos=\"430\" ypos=\"200\" "
                                            "image=\"show1.png\">Fotoabzüge@Ihre Bilder auf "
                                            "Premium-Fotopapier.</product>");
}

// The demo edition selling premium prints (addPremiumPrintsTile), an empty
// pictures home (its path in *home when given) and the main window started;
// null when a step failed.
inline QMainWindow* startPrintsEdition(QString* home = nullptr)
{
    const QString resources = setUpDemoResources();
    if (resources.isEmpty() || !addPremiumPrintsTile(resources))
        return nullptr;
    const QString pictures = ZelkTest::makeTempDir(QStringLiteral("home"));
    ETConfigGeneral::instance()->setPicturesHome(pictures);
    if (home)
        *home = pictures;
    return startMainWindow();
}

// The program itself (bin/zelk) with the arguments, set up to start
// offscreen in this test's data and settings, as a second run or a second
// copy of the program on this computer.
inline void setUpProgramProcess(QProcess* program, const QStringList& arguments)
{
    program->setProgram(QStringLiteral(ZELK_BINARY_DIR "/bin/zelk"));
    program->setArguments(arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"),
                       QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    program->setProcessEnvironment(environment);
}

// Starts the set-up program and waits for it to end by itself (it closes
// after its start): true where it ended normally with status 0. Its error
// output in *errors, which the caller reads and shows on a failure.
inline bool runProgramToCleanEnd(QProcess* program, QString* errors)
{
    program->start();
    const bool finished = program->waitForFinished(240000);
    *errors = QString::fromLocal8Bit(program->readAllStandardError());
    if (!finished)
        errors->append(QStringLiteral("\n(the program did not end in time)"));
    return finished && program->exitStatus() == QProcess::NormalExit && program->exitCode() == 0;
}

// A class of this test program (tst_app) set up to run as its own process
// in this test's home (its whole test folder), offscreen, with the extra
// environment; its output merged.
inline void setUpRunInThisHome(QProcess* run, const QString& testClass,
                               const QList<QPair<QString, QString>>& extraEnvironment = {})
{
    run->setProgram(QStringLiteral(ZELK_BINARY_DIR "/bin/tst_app"));
    run->setArguments({testClass});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZELK_TEST_ROOT"), ZelkTest::tempRoot());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Its screenshots would take the names of this run's.
    environment.remove(QStringLiteral("ZELK_SCREENSHOTS"));
    for (const auto& [name, value] : extraEnvironment)
        environment.insert(name, value);
    run->setProcessEnvironment(environment);
    run->setProcessChannelMode(QProcess::MergedChannels);
}

// The first run of the restore-copy tests: this test program's own process
// in this home (the class "restorecopyfirstrun"), killed with SIGKILL as
// soon as its restore copy holds a photo. The copy's path; empty, with the
// reason in *error, when the run went otherwise.
inline QString killRunAfterItsRestoreCopy(QString* error)
{
    QProcess first;
    setUpRunInThisHome(&first, QStringLiteral("restorecopyfirstrun"),
                       {{QStringLiteral("ZELK_RESTORE_WAIT_FOR_KILL"), QStringLiteral("1")}});
    first.start();
    if (!first.waitForStarted()) {
        *error = QStringLiteral("the first run did not start");
        return QString();
    }
    QByteArray output;
    const bool waiting = QTest::qWaitFor(
        [&] {
            output += first.readAll();
            return output.contains("waiting for the kill") || first.state() == QProcess::NotRunning;
        },
        240000);
    if (!waiting || !output.contains("PASS   : TestRestoreCopyFirstRun::restoreCopyIsWrittenAtItsInterval()")) {
        *error = QString::fromLocal8Bit(output.right(4000));
        first.kill();
        first.waitForFinished(30000);
        return QString();
    }
    if (::kill(pid_t(first.processId()), SIGKILL) != 0 || !first.waitForFinished(30000)
        || first.exitStatus() != QProcess::CrashExit) {
        *error = QStringLiteral("the first run did not end by the kill");
        return QString();
    }
    const QString restore = QDir::home().filePath(QStringLiteral("Wiederherstellung/restore.qpt"));
    if (!QFileInfo(restore).isFile()) {
        *error = QStringLiteral("no restore copy at ") + restore;
        return QString();
    }
    return restore;
}

// A new folder of three plain 600 x 400 photos "urlaub0.jpg" … "urlaub2.jpg";
// empty when one could not be written.
inline QString writeHolidayPhotos()
{
    const QString folder = ZelkTest::makeTempDir(QStringLiteral("pictures"));
    const QList<QColor> colours {Qt::darkCyan, Qt::darkYellow, Qt::darkMagenta};
    for (int i = 0; i < colours.size(); ++i) {
        QImage photo(600, 400, QImage::Format_RGB32);
        photo.fill(colours.at(i));
        if (!photo.save(folder + QStringLiteral("/urlaub%1.jpg").arg(i)))
            return QString();
    }
    return folder;
}

// A copy of the demo resources, the holiday photos as the pictures home and
// the main window started; answers what went wrong, empty when it shows.
inline QString startWithHolidayPhotos(QString* home)
{
    if (DemoResources::useCopy().isEmpty())
        return QStringLiteral("no copy of the demo resources");
    *home = writeHolidayPhotos();
    if (home->isEmpty())
        return QStringLiteral("the holiday photos could not be written");
    ETConfigGeneral::instance()->setPicturesHome(*home);
    QStringList errors;
    if (!startMainWindow(&errors))
        return errors.isEmpty() ? QStringLiteral("the main window did not show") : errors.join(QLatin1Char('\n'));
    return QString();
}

// "Einband", the storyboard's first spread, clicked; true when the canvas
// shows the cover then.
inline bool showCoverFromStoryboard()
{
    auto* storyboard = ETRoot::mainWindow()->findChild<ETPhotoFunPageListView*>();
    if (!storyboard)
        return false;
    ETDockWidgetManager::instance()->dockWidget(Storyboard)->raise();
    const auto coverShown = [] {
        const ETPhotoFunPageList pages = ETPhotoFunController::instance()->visiblePages();
        return !pages.isEmpty() && pages.first()->isCover();
    };
    // The storyboard of a product just started may still be filled and laid
    // out: the click waits for the cover's row, and is given again when it
    // fell on the row before its place was final.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const bool rowPlaced = QTest::qWaitFor([storyboard] {
            return storyboard->model() && storyboard->model()->rowCount() > 0
                && storyboard->visualRect(storyboard->model()->index(0, 0)).isValid();
        });
        if (!rowPlaced)
            return false;
        const QModelIndex cover = storyboard->model()->index(0, 0);
        storyboard->scrollTo(cover);
        QTest::mouseClick(storyboard->viewport(), Qt::LeftButton, Qt::NoModifier, storyboard->visualRect(cover).center());
        if (QTest::qWaitFor(coverShown, 3000))
            return true;
    }
    return false;
}

// The demo edition's main window as a new user meets it: a copy of the demo
// resources with the demo's appearance (on Linux the menu bar) and an empty
// pictures home, started and shown; null when something failed.
inline QMainWindow* startDemoWindow()
{
    const QString resources = setUpDemoResources();
    if (resources.isEmpty() || !useDemoAppearance(resources))
        return nullptr;
    ETConfigGeneral::instance()->setPicturesHome(ZelkTest::makeTempDir(QStringLiteral("home")));
    return startMainWindow();
}

// Types the text into the widget key by key, as a keyboard with umlauts
// sends it (the test library's key clicks know plain ASCII only).
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// The article cards the GeoNames search shows.
inline int geonamesCardCount()
{
    QLayout* cards = ETGeonamesAPI::instance()->resultLayout();
    int count = 0;
    for (int i = 0; cards && i < cards->count(); ++i) {
        if (cards->itemAt(i)->widget() && qobject_cast<ETGeonamesItem*>(cards->itemAt(i)->widget()))
            ++count;
    }
    return count;
}

// The tab of the "Design" panel showing the text, chosen by a click on it,
// its dock raised; null when there is none.
inline QWidget* designTab(const QString& text)
{
    ETDockWidget* dock = ETDockWidgetManager::instance()->dockWidget(Background_Selection);
    auto* tabs = dock ? dock->findChild<QTabWidget*>() : nullptr;
    if (!tabs)
        return nullptr;
    dock->raise();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) != text)
            continue;
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
        return tabs->currentIndex() == i ? tabs->widget(i) : nullptr;
    }
    return nullptr;
}

// A class of this test program run as a process of its own in this test's
// home, as an earlier run of the program; true when it ended with status 0.
// Its output goes to *output.
inline bool runEarlierClass(const QString& testClass, QByteArray* output)
{
    QProcess earlier;
    setUpRunInThisHome(&earlier, testClass);
    earlier.start();
    const bool finished = earlier.waitForFinished(240000);
    *output = earlier.readAll();
    return finished && earlier.exitStatus() == QProcess::NormalExit && earlier.exitCode() == 0;
}

// The item of the text in the tree model (any depth, depth first); invalid
// when there is none.
inline QModelIndex treeItem(const QAbstractItemModel* model, const QString& text,
                            const QModelIndex& parent = QModelIndex())
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data().toString() == text)
            return index;
        const QModelIndex below = treeItem(model, text, index);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

// Scripts the answer to the next login dialog: the user and the password
// typed, then "OK".
inline void scriptLogin(ZelkScriptedRequester& scripted, const QString& user, const QString& password)
{
    scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
    scripted.setOnDialog([user, password](QDialog* dialog) {
        if (auto* form = qobject_cast<ETLoginDialog*>(dialog)) {
            form->setUserName(user);
            form->setPassword(password);
        }
    });
}

// The visible tool button of the picture panel's online search (action 95);
// null when none shows.
inline QToolButton* onlineSearchButton()
{
    QAction* search = ETActionRegistry::instance()->getAction(95);
    for (QToolButton* candidate : ETRoot::mainWindow()->findChildren<QToolButton*>()) {
        if (search && candidate->defaultAction() == search && candidate->isVisible())
            return candidate;
    }
    return nullptr;
}

// Chooses the service by its radio button in the open search dialog;
// whether it is the current one then.
inline bool chooseSearchService(QDialog* dialog, const ETOnlineService* service)
{
    const int shown = int(ETSearchImageController::instance()->shownServices().indexOf(service));
    auto* radio = shown < 0 ? nullptr : dialog->findChild<QRadioButton*>(QStringLiteral("serviceRadio%1").arg(shown));
    if (!radio || !radio->isVisible())
        return false;
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(5, radio->height() / 2));
    return ETSearchImageController::instance()->currentService() == service;
}

// Types the words into the search dialog's keyword field in place of what
// it held, and Return searches.
inline void searchFor(QDialog* dialog, const QString& words)
{
    auto* keyword = dialog->findChild<QLineEdit*>(QStringLiteral("keyword"));
    keyword->selectAll();
    QTest::keyClick(keyword, Qt::Key_Delete);
    typeText(keyword, words);
    QTest::keyClick(keyword, Qt::Key_Return);
}

} // namespace AppTest
