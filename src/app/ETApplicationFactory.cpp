#include "ETApplicationFactory.h"

#include "ET2LinePoliticsWidget.h"
#include "ETActionRegistry.h"
#include "ETAddOnDownloader.h"
#include "ETAppearanceConfig.h"
#include "ETApplicationControlAdapter.h"
#include "ETApplicationController.h"
#include "ETBestShowFactory.h"
#include "ETBestShowFullScreen.h"
#include "ETClipartSelectionController.h"
#include "ETConfigGeneral.h"
#include "ETDVDModeFactory.h"
#include "ETDockWidget.h"
#include "ETDockWidgetFactory2LinePolitics.h"
#include "ETDockWidgetFactoryBackgrounds.h"
#include "ETDockWidgetFactoryCommunity.h"
#include "ETDockWidgetFactoryDecorations.h"
#include "ETDockWidgetFactoryFrames.h"
#include "ETDockWidgetFactoryImages.h"
#include "ETDockWidgetFactoryLayouts.h"
#include "ETDockWidgetFactoryProductProperties.h"
#include "ETDockWidgetFactoryThemes.h"
#include "ETDockWidgetManager.h"
#include "ETFadingSelectionController.h"
#include "ETFotoModeController.h"
#include "ETFotoModeFactory.h"
#include "ETHeadLineWidget.h"
#include "ETHeadlineController.h"
#include "ETLeftSideController.h"
#include "ETMainWindow.h"
#include "ETMenu.h"
#include "ETModeStack.h"
#include "ETOrderDisplayFactory.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunFactory.h"
#include "ETRequesterAnswerSource.h"
#include "ETProductGroupRegistry.h"
#include "ETProductUpdateWizard.h"
#include "ETProgramMode.h"
#include "ETRecentFilesManager.h"
#include "ETRoot.h"
#include "ETSplashScreen.h"
#include "ETStartPageFactory.h"
#include "ETStartScreenController.h"
#include "ETTemplateSelectionControllerBackgrounds.h"
#include "ETTemplateSelectionControllerFrames.h"
#include "ETTemplateSelectionControllerLayouts.h"
#include "ETTemplateSelectionControllerThemeContents.h"

#include <QEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Action types that only the menu bar's "Datei" and "Fenster" menus keep.
constexpr int OpenAction = 112;
constexpr int QuitAction = 154;
constexpr int PreferencesAction = 156;
constexpr int AssistantActionId = 41;
constexpr int PreviewAction = 37;
// Key 27: the main window's background.
constexpr int MainWindowBackgroundKey = 27;

// A plain container for a dock's tab widget: a vertical layout without
// margins whose first item is a 1 x 3 spacer.
QWidget* createTabContainer(QWidget* parent, QTabWidget** tabs, const QString& containerName = QString(),
                            const QString& tabsName = QString())
{
    auto* container = new QWidget(parent);
    container->setObjectName(containerName);
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(3);
    *tabs = new QTabWidget(container);
    (*tabs)->setObjectName(tabsName);
    layout->addWidget(*tabs);
    return container;
}

} // namespace

ETApplicationFactory::ETApplicationFactory(QObject* parent)
    : QObject(parent)
{
}

ETApplicationFactory::~ETApplicationFactory() = default;

QMainWindow* ETApplicationFactory::mainWindow()
{
    if (!m_mainWindow) {
        m_mainWindow = ETMainWindow::instance();
        m_mainWindow->resize(1024, 700);
        ETApplicationController::instance()->setMainWindow(m_mainWindow);
    }
    return m_mainWindow;
}

QList<ETDockWidget*> ETApplicationFactory::docks() const
{
    ETDockWidgetManager::instance()->buildPending();
    QList<ETDockWidget*> result;
    for (const QPointer<ETDockWidget>& dock : m_docks)
        result.append(dock);
    return result;
}

QList<QPair<QString, QList<int>>> ETApplicationFactory::menuEntries()
{
    ETActionRegistry* registry = ETActionRegistry::instance();
    QList<int> view = registry->actionTypes(32);
    if (!view.isEmpty() && view.constFirst() == 0)
        view.removeFirst();
    return {
        {tr("Datei"), {OpenAction, 29, 30, 0, QuitAction}},
        {tr("Bearbeiten"), QList<int>({5, 6}) + registry->actionTypes(28) + QList<int>({0, 72, 73})},
        {tr("Ansicht"), view},
        {tr("Rahmen"), registry->actionTypes(33)},
        {tr("Bilder"), registry->actionTypes(34) + QList<int>({0, 68})},
        {tr("Texte"), registry->actionTypes(35)},
        {tr("Gehe zu"), {38, 39}},
        {tr("Fenster"), {AssistantActionId, PreviewAction, 0, PreferencesAction, 157, 158, 159}},
    };
}

void ETApplicationFactory::buildMainWindow()
{
    QMainWindow* window = mainWindow();
    ETAppearanceConfig* appearance = ETAppearanceConfig::instance();
    appearance->applyBackground(window, MainWindowBackgroundKey);
    auto* stack = new ETModeStack(window);
    window->setCentralWidget(stack);
    ETApplicationController::instance()->setModeStack(stack);
    window->setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    window->setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    window->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);

    // The platform's word decides between the menu bar and the headline bar.
    if (appearance->showMenu())
        buildMenuBar(window);
    else if (appearance->showHeadline())
        window->setMenuWidget(ETHeadlineController::instance()->createHeadline());

    ETSplashScreen::instance()->showMessage(tr("Erzeuge Infoseite"));
    ETApplicationControl::install(ETApplicationControlAdapter::instance());
    connect(ETProductUpdateWizard::instance(), &ETProductUpdateWizard::productsUpdated,
            ETStartScreenController::instance(), &ETStartScreenController::productsUpdated, Qt::UniqueConnection);
    // A start-screen layout that cannot be read ends the start before the
    // main window is shown; the user has been told.
    m_startStatus = ETStartPageFactory::instance()->buildStartPage();
    if (m_startStatus != 0)
        return;
    if (ETConfigGeneral::instance()->photoShowFolder().isEmpty())
        ETRoot::showMainWindowMaximized();
    ETSplashScreen::instance()->showMessage(tr("Konfiguriere Hauptfenster"));
    ETApplicationController::instance()->raiseHomePage();
    buildModePages();
    prepareDocks(window);
}

void ETApplicationFactory::buildMenuBar(QMainWindow* window)
{
    auto* bar = new QMenuBar(window);
    ETActionRegistry* registry = ETActionRegistry::instance();
    const QList<QPair<QString, QList<int>>> menus = menuEntries();
    QList<int> editorActions;
    for (int i = 0; i < menus.size(); ++i) {
        QMenu* menu = bar->addMenu(menus.at(i).first);
        registry->fillMenu(menus.at(i).second, menu);
        if (i == 0)
            addRecentFilesMenu(menu);
        // "Datei" to "Texte" hold the editor's commands.
        if (i < 6)
            editorActions += menus.at(i).second;
    }
    editorActions << AssistantActionId << PreviewAction;
    editorActions.removeAll(OpenAction);
    editorActions.removeAll(QuitAction);
    editorActions.removeAll(PreferencesAction);
    ETProgramMode::setEditorActions(editorActions);
    window->setMenuBar(bar);
    m_menuBar = bar;
}

void ETApplicationFactory::addRecentFilesMenu(QMenu* fileMenu)
{
    // The projects used last, right after "Öffnen", as the headline bar's
    // open button offers them; the menu is filled afresh each time "Datei"
    // opens, so that files saved in the background show too.
    ETRecentFilesManager* recent = ETRecentFilesManager::instance();
    ETMenu* menu = recent->updateMenu();
    menu->setTitle(tr("Zuletzt geöffnet"));
    const QList<QAction*> entries = fileMenu->actions();
    fileMenu->insertMenu(entries.value(1), menu);
    connect(fileMenu, &QMenu::aboutToShow, recent, [recent] { recent->updateMenu(); });
    connect(menu, &ETMenu::fileInfoTriggered, ETApplicationController::instance(),
            qOverload<const QFileInfo&>(&ETApplicationController::loadProjectFromFile));
}

void ETApplicationFactory::buildModePages()
{
    ETSplashScreen* splash = ETSplashScreen::instance();
    ETProductGroupRegistry* groups = ETProductGroupRegistry::instance();
    // The photo viewer's windows are made when the first show starts.
    ETBestShowController::setWindowBuilder([] {
        ETBestShowFactory::instance();
        ETBestShowFullScreen::instance();
    });
    if (groups->hasKeyAccount(PRODUCT_GROUP_BOOK) || groups->hasKeyAccount(PRODUCT_GROUP_PRINTFUN)
        || groups->hasKeyAccount(PRODUCT_GROUP_FUN)) {
        splash->showMessage(tr("Erzeuge Editor"));
        // The editor's page comes in the placeholder's place when the editor
        // is first needed (see buildEditor()).
        m_editorWanted = true;
        if (QStackedWidget* stack = ETApplicationController::instance()->modeStack()) {
            m_editorPlaceholder = new QWidget(stack);
            m_editorPlaceholder->setObjectName(QStringLiteral("editorPlaceholder"));
            stack->addWidget(m_editorPlaceholder);
        }
    }
    splash->showMessage(tr("Erzeuge Sorvani DVD Modus"));
    addPageMadeOnDemand(ProgramModeDVD, QStringLiteral("dvdmodePlaceholder"), [] { ETDVDModeFactory().buildMode(); });
    if (groups->hasKeyAccount(PRODUCT_GROUP_PREMIUMFOTO) || groups->hasKeyAccount(PRODUCT_GROUP_POSTER)
        || groups->hasKeyAccount(PRODUCT_GROUP_FOTO)) {
        splash->showMessage(tr("Erzeuge Foto-Modus"));
        addPageMadeOnDemand(ProgramModeFoto, QStringLiteral("fotomodePlaceholder"),
                            [] { ETFotoModeFactory().buildMode(); });
    }
    // The cart's page, which the first window does not show either, is made
    // right after the window's first paint (with the docks, prepareDocks()),
    // or earlier when the cart is entered or its page asked for.
    addPageMadeOnDemand(ProgramModeCart, QStringLiteral("cartPlaceholder"),
                        [] { ETOrderDisplayFactory().buildMode(); });
    // Its button in the headline bar is the mode's from the start.
    ETApplicationController::instance()->programMode(ProgramModeCart)->setModeButton(
        ETHeadlineController::instance()->cartButton());
}

void ETApplicationFactory::addPageMadeOnDemand(ETProgramModeID id, const QString& placeholderName,
                                               std::function<void()> build)
{
    ETApplicationController* application = ETApplicationController::instance();
    QStackedWidget* stack = application->modeStack();
    QPointer<QWidget> placeholder;
    if (stack) {
        placeholder = new QWidget(stack);
        placeholder->setObjectName(placeholderName);
        stack->addWidget(placeholder);
    }
    ETProgramMode* mode = application->programMode(id);
    QPointer<ETProgramMode> guardedMode(mode);
    mode->setBuilder(
        [build = std::move(build), placeholder, guardedMode] {
            build();
            QStackedWidget* modes = ETApplicationController::instance()->modeStack();
            QWidget* page = guardedMode ? guardedMode->widget() : nullptr;
            if (!modes || !page || !placeholder)
                return;
            // The factory appended the page: it moves to the placeholder's place.
            const int place = modes->indexOf(placeholder);
            modes->removeWidget(page);
            modes->insertWidget(place, page);
            modes->removeWidget(placeholder);
            delete placeholder.data();
        },
        ETProgramMode::BuildWhenAsked);
}

void ETApplicationFactory::buildCartPage()
{
    if (ETProgramMode* cart = ETApplicationController::instance()->programMode(ProgramModeCart))
        cart->buildIfWaiting();
}

ETDockWidget* ETApplicationFactory::createDock(QMainWindow* window, int type, const QString& title,
                                               const QString& objectName)
{
    auto* dock = new ETDockWidget(title, window);
    dock->setObjectName(objectName);
    m_docks.append(dock);
    ETDockWidgetManager::instance()->addDockWidget(static_cast<DockWidgetType>(type), dock);
    return dock;
}

void ETApplicationFactory::installPanelSteps()
{
    ET2LinePoliticsWidget::Steps steps;
    steps.currentGroup = [] { return ETFotoModeController::instance()->productGroup(); };
    steps.decide = [](int wanted) {
        return int(ETApplicationController::instance()->checkQualityChange(static_cast<ETProductGroup>(wanted)));
    };
    steps.switchTo = [](int group) { ETFotoModeController::instance()->setProductGroup(group); };
    ET2LinePoliticsWidget::setSteps(steps);
}

void ETApplicationFactory::prepareDocks(QMainWindow* window)
{
    installPanelSteps();
    connect(ETApplicationController::instance(), &ETApplicationController::programModeChanged,
            ETLeftSideController::instance(), &ETLeftSideController::checkActionVisibilityAfterProgramModeChange,
            Qt::UniqueConnection);

    // The first window shows no dock and not the cart: they are made right
    // after its first paint, or before that by whatever asks for a dock or
    // for the picture panel's controller (the cart's page: see
    // buildModePages()). A window not shown has them made now.
    QPointer<ETApplicationFactory> self(this);
    QPointer<QMainWindow> guardedWindow(window);
    const auto build = [self, guardedWindow] {
        if (self && guardedWindow)
            self->buildDocks(guardedWindow);
    };
    if (window->isVisible()) {
        ETDockWidgetManager::instance()->setBuilder(build);
        ETLeftSideController::setFirstUseBuilder(build);
        if (QWindow* handle = window->windowHandle())
            handle->installEventFilter(this);
    } else {
        buildDocks(window);
        buildCartPage();
    }

    if (!m_editorWanted)
        return;
    // Whatever needs the editor first builds it: the controller's first use
    // (a project opened, a command, the assistant) or the switch into its mode.
    if (ETPhotoFunController::instanceIfMade()) {
        buildEditor();
        return;
    }
    ETPhotoFunController::setFirstUseBuilder([self] {
        if (self)
            self->buildEditor();
    });
    ETApplicationController::instance()->programMode(ProgramModeEditor)->setBuilder([] {
        ETPhotoFunController::instance();
    });
}

bool ETApplicationFactory::eventFilter(QObject* watched, QEvent* event)
{
    // The window paints as it handles its first exposure; queued, the build
    // comes after that paint and its flush to the screen.
    auto* handle = qobject_cast<QWindow*>(watched);
    if (event->type() == QEvent::Expose && handle && handle->isExposed() && m_mainWindow
        && handle == m_mainWindow->windowHandle()) {
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(
            this,
            [] {
                ETDockWidgetManager::instance()->buildPending();
                buildCartPage();
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void ETApplicationFactory::buildDocks(QMainWindow* window)
{
    if (m_docksBuilt)
        return;
    m_docksBuilt = true;
    // Whichever way came first, the others have nothing left to do (the
    // first paint still makes the cart's page, see eventFilter()).
    ETDockWidgetManager* manager = ETDockWidgetManager::instance();
    manager->setBuilder({});
    ETLeftSideController::setFirstUseBuilder({});
    ETAppearanceConfig* appearance = ETAppearanceConfig::instance();

    // The editor's docks are made empty in their places; their contents come
    // with the editor (fillEditorDocks()).
    m_propertiesDock = createDock(window, Product_Properties, tr("Produkteigenschaften"),
                                  QStringLiteral("productproperies"));
    window->addDockWidget(Qt::LeftDockWidgetArea, m_propertiesDock);

    ETDockWidget* quality = createDock(window, Quality_Selection, tr("Qualität Auswahl"),
                                       QStringLiteral("2linepolitics"));
    quality->setWidget(ETDockWidgetFactory2LinePolitics().createWidget(quality));
    window->addDockWidget(Qt::LeftDockWidgetArea, quality);

    m_storyboardDock = createDock(window, Storyboard, tr("Storyboard"), QStringLiteral("storyboard"));
    m_storyboardDock->setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    window->addDockWidget(appearance->storyboardDockArea(), m_storyboardDock);

    // The pictures serve the prints and DVD modes as well.
    ETDockWidget* images = createDock(window, File_Selection, tr("Bilder"), QStringLiteral("images"));
    if (ETDockWidgetFactoryCommunity::isWanted()) {
        QTabWidget* tabs = nullptr;
        QWidget* container = createTabContainer(images, &tabs, QStringLiteral("lokalwebalben"),
                                                QStringLiteral("tablokalwebalben"));
        tabs->addTab(ETDockWidgetFactoryImages().createWidget(tabs), tr("Lokal"));
        tabs->addTab(ETDockWidgetFactoryCommunity().createWidget(tabs), tr("Webalben"));
        images->setWidget(container);
    } else {
        images->setWidget(ETDockWidgetFactoryImages().createWidget(images));
    }
    window->addDockWidget(Qt::LeftDockWidgetArea, images);

    m_layoutDock = createDock(window, Layout_Selection, tr("Layout"), QStringLiteral("layout"));
    m_designDock = createDock(window, Background_Selection, tr("Design"), QStringLiteral("background"));
    m_framesDock = createDock(window, Frame_Selection, tr("Rahmen"), QStringLiteral("frames"));

    for (ETDockWidget* tabbed : {m_layoutDock.data(), m_designDock.data(), m_framesDock.data()}) {
        window->tabifyDockWidget(images, tabbed);
        connect(tabbed, &QDockWidget::visibilityChanged, manager, &ETDockWidgetManager::markActive);
    }
    for (ETDockWidget* dock : docks())
        dock->hide();
    manager->updateDockWidgetFeatures();
}

void ETApplicationFactory::buildEditor()
{
    if (m_editorBuilt)
        return;
    m_editorBuilt = true;
    // Whichever way came first, the other has nothing left to do.
    ETPhotoFunController::setFirstUseBuilder({});
    ETApplicationController::instance()->programMode(ProgramModeEditor)->setBuilder({});
    // The editor fills its docks: they come first.
    ETDockWidgetManager::instance()->buildPending();

    ETPhotoFunFactory::instance()->buildMode();
    QStackedWidget* stack = ETApplicationController::instance()->modeStack();
    QWidget* page = ETApplicationController::instance()->programMode(ProgramModeEditor)->widget();
    if (stack && page && m_editorPlaceholder) {
        const int place = stack->indexOf(m_editorPlaceholder);
        stack->removeWidget(page);
        stack->insertWidget(place, page);
        stack->removeWidget(m_editorPlaceholder);
        delete m_editorPlaceholder;
    }
    // The editor's add-on download requests open the download dialog.
    ETPhotoFunController* editor = ETPhotoFunController::instance();
    connect(editor, &ETPhotoFunController::addOnDownloadRequested, editor, [editor](int kind) {
        ETAddOnDownloader dialog(editor->theme(), editor->currentProductType(), kind);
        // The user cancelled the wait for the catalogue: nothing opens.
        if (!dialog.checkCancelled())
            ETRequesterAnswerSource::current()->execDialog(&dialog);
    });
    fillEditorDocks();
    connectModeFollowers();
}

void ETApplicationFactory::fillEditorDocks()
{
    ETDockWidgetManager* manager = ETDockWidgetManager::instance();
    // In the order the panels have always been made: the template choosers
    // connect to the editor's product changes as they come.
    if (m_propertiesDock)
        m_propertiesDock->setWidget(ETDockWidgetFactoryProductProperties().createWidget(m_propertiesDock));
    if (m_storyboardDock)
        m_storyboardDock->setWidget(ETPhotoFunFactory::instance()->createStoryboardWidget(m_storyboardDock));
    ETDockWidgetFactoryImages::connectEditor();

    ETDockWidgetFactoryDecorations* decorations = ETDockWidgetFactoryDecorations::instance();
    if (m_layoutDock) {
        QTabWidget* layoutTabs = nullptr;
        m_layoutDock->setWidget(createTabContainer(m_layoutDock, &layoutTabs));
        QWidget* layouts = ETDockWidgetFactoryLayouts().createWidget(layoutTabs);
        QWidget* fadings = decorations->createWidget(layoutTabs, ETFadingSelectionController::instance());
        layoutTabs->addTab(layouts, tr("Seitenlayout"));
        layoutTabs->addTab(fadings, tr("Passepartout"));
        manager->addTabPage(3, layouts);
        manager->addTabPage(4, fadings);
    }
    if (m_designDock) {
        QTabWidget* designTabs = nullptr;
        m_designDock->setWidget(createTabContainer(m_designDock, &designTabs));
        QWidget* backgrounds = ETDockWidgetFactoryBackgrounds().createWidget(designTabs);
        QWidget* themes = ETDockWidgetFactoryThemes().createWidget(designTabs);
        QWidget* cliparts = decorations->createWidget(designTabs, ETClipartSelectionController::instance());
        designTabs->addTab(backgrounds, tr("Hintergrund"));
        designTabs->addTab(themes, tr("Inhalte"));
        designTabs->addTab(cliparts, tr("Clipart"));
        manager->addTabPage(0, backgrounds);
        manager->addTabPage(1, themes);
        manager->addTabPage(2, cliparts);
    }
    if (m_framesDock)
        m_framesDock->setWidget(ETDockWidgetFactoryFrames().createWidget(m_framesDock));
}

void ETApplicationFactory::connectModeFollowers()
{
    // The editor mode's activation switches every editing action on and puts
    // up the mode's title: the edited document decides them again.
    connect(ETApplicationController::instance(), &ETApplicationController::programModeChanged,
            ETPhotoFunController::instance(), &ETPhotoFunController::followModeActivation, Qt::UniqueConnection);
    // A switch into the editor refreshes the template choosers' combo boxes.
    for (ETTemplateSelectionController* chooser :
         std::initializer_list<ETTemplateSelectionController*> {ETTemplateSelectionControllerLayouts::instance(),
                                                                ETTemplateSelectionControllerBackgrounds::instance(),
                                                                ETTemplateSelectionControllerFrames::instance(),
                                                                ETTemplateSelectionControllerThemeContents::instance()})
        connect(ETApplicationController::instance(), &ETApplicationController::programModeChanged, chooser,
                qOverload<ETProgramModeID>(&ETTemplateSelectionController::updateSubCategories), Qt::UniqueConnection);
}
