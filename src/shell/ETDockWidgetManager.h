#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>

class ETDockWidget;
class QMainWindow;
class QWidget;

// The kinds of side panels; the names of dockWidgetName() form their keys in
// the settings store.
enum DockWidgetType : int {
    File_Selection = 0,
    Storyboard = 1,
    Layout_Selection = 2,
    Background_Selection = 3,
    Frame_Selection = 4,
    Product_Properties = 5,
    Quality_Selection = 6
};

// Knows every side panel by its kind: shows the panels the current program
// mode asks for, applies the dock preferences, puts the panels back to their
// first places, and keeps the geometry of floating panels in the settings.
// The program may make the panels later than the main window (after its
// first paint): whatever asks for a panel first has them made then, so that
// every panel is in its place whenever one is asked for.
class ETDockWidgetManager : public QObject
{
    Q_OBJECT

public:
    static ETDockWidgetManager* instance();

    static QString dockWidgetName(int type);

    void addDockWidget(DockWidgetType type, ETDockWidget* dock);
    // Work that makes the panels; runs once, on the first ask for a panel or
    // at buildPending(). An empty function drops it.
    void setBuilder(std::function<void()> build);
    // Makes the panels now when that is still to be done.
    void buildPending();
    // Page numbers 0 to 4 of the panels' tab widgets.
    void addTabPage(int page, QWidget* widget);
    void setVisibleDocks(const QSet<int>& types);
    void setDockVisible(int type, bool visible);
    void setTabPageEnabled(int page, bool enabled);
    void applyFeatures(ETDockWidget* dock);
    // Called by the editor after it has set its docks, and when it is left.
    void restoreDockGeometry();
    void saveDockGeometry();
    QList<ETDockWidget*> dockWidgets();

public slots:
    void makeSureDockIsVisible(DockWidgetType type);
    bool isDockWidgetVisible(DockWidgetType type);
    bool isDockWidgetActive(DockWidgetType type);
    void updateDockWidgetFeatures();
    void restoreFactorySettings();
    void markActive(bool on);
    ETDockWidget* dockWidget(DockWidgetType type);

private:
    ETDockWidgetManager();

    QMainWindow* mainWindowOf(ETDockWidget* dock) const;
    // The panels made so far, without making the others.
    QList<ETDockWidget*> madeDocks() const;

    QMap<int, QPointer<ETDockWidget>> m_docks;
    QMap<ETDockWidget*, bool> m_activeDocks;
    QMap<int, QPointer<QWidget>> m_tabPages;
    std::function<void()> m_builder;
};
