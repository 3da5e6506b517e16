/*
 * Keeps a registry of side panels keyed by kind number and drives their visibility, dock features
 * and stored geometry from it. A builder function may fill the registry late: methods that need
 * the panels call buildPending(), which runs it once and lets it register them through
 * addDockWidget(). Preference changes arrive as a signal from ETConfigGeneral and touch just the
 * panels made so far. The entries are guarded pointers, so a deleted panel reads as null and is
 * skipped. restoreDockGeometry() reads the keys that saveDockGeometry() writes, so the two must
 * change together.
 */
#include "ETDockWidgetManager.h"

#include "ETActionContext.h"
#include "ETAppearanceConfig.h"
#include "ETConfigGeneral.h"
#include "ETDockWidget.h"
#include "ETDockWidgetTitleBar.h"

#include <QMainWindow>
#include <QSettings>
#include <QStackedWidget>
#include <QTabWidget>

#include <utility>

namespace {

// Type 1 gives "editor.docks.Storyboard."; the closing dot lets callers append an entry name such
// as "xpos" directly.
QString keyPrefix(int type)
{
    return QStringLiteral("editor.docks.%1.").arg(ETDockWidgetManager::dockWidgetName(type));
}

// Numbers are stored as decimal text: "-12" gives -12, while a missing or non-numeric entry gives
// 0. Callers therefore test contains() first.
int storedInt(QSettings* settings, const QString& key)
{
    return settings->value(key).toString().toInt(nullptr, 10);
}

} // namespace

ETDockWidgetManager* ETDockWidgetManager::instance()
{
    // Just the pointer is static, so no destructor runs for the manager at program exit.
    static ETDockWidgetManager* manager = new ETDockWidgetManager;
    return manager;
}

ETDockWidgetManager::ETDockWidgetManager()
{
    connect(ETConfigGeneral::instance(), &ETConfigGeneral::dockWidgetConfiguationChanged, this,
            &ETDockWidgetManager::updateDockWidgetFeatures);
}

QString ETDockWidgetManager::dockWidgetName(int type)
{
    // The position in this array is the DockWidgetType value, and the text becomes part of the
    // settings keys. Reordering or renaming entries would cut panels off from geometry already
    // stored.
    static const char* const names[] = {"File_Selection", "Storyboard", "Layout_Selection", "Background_Selection",
                                        "Frame_Selection", "Product_Properties"};
    if (type >= 0 && type < int(std::size(names)))
        return QString::fromLatin1(names[type]);
    return QStringLiteral("unknown dockwidget");
}

void ETDockWidgetManager::addDockWidget(DockWidgetType type, ETDockWidget* dock)
{
    m_docks.insert(type, dock);
    applyFeatures(dock);
}

void ETDockWidgetManager::setBuilder(std::function<void()> build)
{
    m_builder = std::move(build);
}

// Since the stored function is emptied before the call, a request made during the build returns at
// once instead of starting it again, and sees just the panels registered up to then.
void ETDockWidgetManager::buildPending()
{
    // Taken out before it runs: the build registers its panels here.
    if (const std::function<void()> build = std::exchange(m_builder, {}))
        build();
}

void ETDockWidgetManager::addTabPage(int page, QWidget* widget)
{
    m_tabPages.insert(page, widget);
}

ETDockWidget* ETDockWidgetManager::dockWidget(DockWidgetType type)
{
    buildPending();
    return m_docks.value(type);
}

QList<ETDockWidget*> ETDockWidgetManager::dockWidgets()
{
    buildPending();
    return madeDocks();
}

// The map is sorted by key, so the list runs in ascending order of kind.
QList<ETDockWidget*> ETDockWidgetManager::madeDocks() const
{
    QList<ETDockWidget*> docks;
    for (const QPointer<ETDockWidget>& dock : m_docks) {
        if (dock)
            docks.append(dock);
    }
    return docks;
}

void ETDockWidgetManager::setVisibleDocks(const QSet<int>& types)
{
    // Panels still to be made are hidden when they come.
    if (!types.isEmpty())
        buildPending();
    // Shown panels are raised in ascending order of kind, so in a shared tab group the highest one
    // ends in front: with {0, 2, 3}, panel 3 is raised last.
    for (auto it = m_docks.constBegin(); it != m_docks.constEnd(); ++it)
        setDockVisible(it.key(), types.contains(it.key()));
}

void ETDockWidgetManager::setDockVisible(int type, bool visible)
{
    buildPending();
    ETDockWidget* dock = m_docks.value(type);
    if (!dock)
        return;
    dock->setVisible(visible);
    if (visible)
        dock->raise();
}

void ETDockWidgetManager::setTabPageEnabled(int page, bool enabled)
{
    buildPending();
    QWidget* widget = m_tabPages.value(page);
    if (!widget)
        return;
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
    // grandparent. A page that sits anywhere else is left alone.
    auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (tabs)
        tabs->setTabEnabled(tabs->indexOf(widget), enabled);
}

// A panel not made yet is hidden and was never active: these two answer
// without making it.
bool ETDockWidgetManager::isDockWidgetVisible(DockWidgetType type)
{
    ETDockWidget* dock = m_docks.value(type);
    // For a docked panel this is also false while its main window is hidden.
    return dock && dock->isVisible();
}

bool ETDockWidgetManager::isDockWidgetActive(DockWidgetType type)
{
    ETDockWidget* dock = m_docks.value(type);
    // A panel that has not yet reported through markActive() counts as inactive.
    return dock && m_activeDocks.value(dock, false);
}

void ETDockWidgetManager::markActive(bool on)
{
    // Works just as a slot connected to a panel's signal: the panel is known from sender(), which
    // is null on a direct call, and then nothing is stored.
    if (auto* dock = qobject_cast<ETDockWidget*>(sender()))
        m_activeDocks.insert(dock, on);
}

QMainWindow* ETDockWidgetManager::mainWindowOf(ETDockWidget* dock) const
{
    return qobject_cast<QMainWindow*>(dock->parentWidget());
}

void ETDockWidgetManager::applyFeatures(ETDockWidget* dock)
{
    if (!dock)
        return;
    ETConfigGeneral* general = ETConfigGeneral::instance();
    const bool locked = general->lockDockWidgets();
    const bool vertical = general->dockWidgetVerticalTitleBar();
    // A floating panel is docked before its features are taken away, because afterwards the user
    // could no longer drag it back.
    if (locked && dock->isFloating())
        dock->setFloating(false);
    if (QMainWindow* window = mainWindowOf(dock)) {
        if (vertical) {
            window->setDockOptions(window->dockOptions() | QMainWindow::VerticalTabs);
        } else {
            // Set twice so that the tab bars are laid out again.
            window->setDockOptions(window->dockOptions() | QMainWindow::VerticalTabs);
            window->setDockOptions(window->dockOptions() & ~QMainWindow::VerticalTabs);
        }
    }
    // Never closable: only the program shows and hides panels.
    dock->setFeatures(locked ? QDockWidget::NoDockWidgetFeatures
                             : QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
}

void ETDockWidgetManager::updateDockWidgetFeatures()
{
    // Panels made later take the features as they are then.
    for (ETDockWidget* dock : madeDocks())
        applyFeatures(dock);
}

void ETDockWidgetManager::makeSureDockIsVisible(DockWidgetType type)
{
    // In these program modes the request is dropped before buildPending(), so it does not cause
    // the panels to be made.
    const int mode = ETActionContext::instance()->currentProgramMode();
    if (mode == 0 || mode == 3 || mode == 5)
        return;
    buildPending();
    ETDockWidget* dock = m_docks.value(type);
    if (!dock)
        return;
    if (!dock->isVisible())
        dock->show();
    // An already visible panel may still lie behind another tab, so it is raised in either case.
    dock->raise();
    if (QWidget* content = dock->widget(); content && content->objectName() == QLatin1String("lokalwebalben")) {
        if (auto* tabs = content->findChild<QTabWidget*>(QStringLiteral("tablokalwebalben")))
            tabs->setCurrentIndex(0);
    }
}

void ETDockWidgetManager::restoreFactorySettings()
{
    buildPending();
    for (ETDockWidget* dock : dockWidgets()) {
        // Minimising leaves a height limit on the panel, so it is undone before the panels are
        // laid out again.
        dock->titleBar()->setMinimized(false);
        // Floating takes every panel out of its present place, so the steps below start from an
        // empty arrangement whatever the user had set up.
        dock->setFloating(true);
    }
    ETDockWidget* storyboard = m_docks.value(Storyboard);
    if (storyboard && mainWindowOf(storyboard))
        mainWindowOf(storyboard)->addDockWidget(ETAppearanceConfig::instance()->storyboardDockArea(), storyboard);
    ETDockWidget* properties = m_docks.value(Product_Properties);
    if (properties && mainWindowOf(properties))
        mainWindowOf(properties)->addDockWidget(Qt::LeftDockWidgetArea, properties);
    ETDockWidget* files = m_docks.value(File_Selection);
    if (files && mainWindowOf(files)) {
        QMainWindow* window = mainWindowOf(files);
        window->addDockWidget(Qt::LeftDockWidgetArea, files);
        // These kinds become tabs on the file selection panel; without that panel they are not
        // placed here.
        for (int type : {Layout_Selection, Background_Selection, Frame_Selection}) {
            if (ETDockWidget* other = m_docks.value(type))
                window->tabifyDockWidget(files, other);
        }
    }
    // The panels have their areas by now, so ending the floating state drops them into those
    // places.
    for (ETDockWidget* dock : dockWidgets())
        dock->setFloating(false);
    if (files)
        files->raise();
}

void ETDockWidgetManager::restoreDockGeometry()
{
    buildPending();
    ETConfigGeneral* general = ETConfigGeneral::instance();
    general->openSettings();
    QSettings* settings = general->settings();
    for (auto it = m_docks.constBegin(); it != m_docks.constEnd(); ++it) {
        ETDockWidget* dock = it.value();
        if (!dock || !settings)
            continue;
        const QString prefix = keyPrefix(it.key());
        // A panel without a stored floating state has never been saved, so it keeps its present
        // place.
        if (!settings->contains(prefix + QStringLiteral("floating")))
            continue;
        // The stored text "1" reads as true and "0" as false.
        const bool floating = settings->value(prefix + QStringLiteral("floating"), false).toBool();
        dock->setFloating(floating);
        // The main window's layout decides place and size of a docked panel, so the stored numbers
        // matter just for floating ones.
        if (!floating)
            continue;
        // Coordinates are used in pairs; one without its partner is ignored. The move follows
        // setFloating(), since the position has to apply to the panel as a window of its own.
        if (settings->contains(prefix + QStringLiteral("xpos")) && settings->contains(prefix + QStringLiteral("ypos")))
            dock->move(storedInt(settings, prefix + QStringLiteral("xpos")),
                       storedInt(settings, prefix + QStringLiteral("ypos")));
        if (settings->contains(prefix + QStringLiteral("width")) && settings->contains(prefix + QStringLiteral("height")))
            dock->resize(storedInt(settings, prefix + QStringLiteral("width")),
                         storedInt(settings, prefix + QStringLiteral("height")));
    }
    if (ETDockWidget* files = m_docks.value(File_Selection))
        files->raise();
    general->closeSettings();
}

void ETDockWidgetManager::saveDockGeometry()
{
    // Leaving any program mode but 2 keeps the geometry stored earlier.
    if (ETActionContext::instance()->currentProgramMode() != 2)
        return;
    buildPending();
    ETConfigGeneral* general = ETConfigGeneral::instance();
    general->openSettings();
    QSettings* settings = general->settings();
    QMainWindow* window = nullptr;
    for (auto it = m_docks.constBegin(); it != m_docks.constEnd(); ++it) {
        ETDockWidget* dock = it.value();
        if (!dock || !settings)
            continue;
        const QString prefix = keyPrefix(it.key());
        // pos() includes the window frame and geometry() excludes it, which matches the move() and
        // resize() calls that read these values back.
        settings->setValue(prefix + QStringLiteral("xpos"), QString::number(dock->pos().x()));
        settings->setValue(prefix + QStringLiteral("ypos"), QString::number(dock->pos().y()));
        settings->setValue(prefix + QStringLiteral("width"), QString::number(dock->geometry().width()));
        settings->setValue(prefix + QStringLiteral("height"), QString::number(dock->geometry().height()));
        settings->setValue(prefix + QStringLiteral("floating"), dock->isFloating() ? QStringLiteral("1") : QStringLiteral("0"));
        if (!window)
            window = mainWindowOf(dock);
    }
    // The state covers the whole window, so it is written once, from the first panel that has a
    // main window. Hex turns the binary state into plain text; reading it back needs the same
    // version number, 0.
    if (settings && window)
        settings->setValue(QStringLiteral("dockwindows"), window->saveState(0).toHex());
    general->closeSettings();
}
