#pragma once

#include <QList>
#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <QString>

#include "ETProgramModeID.h"

#include <functional>

class ETDockWidget;
class QMenu;
#include <QMenuBar>

// Assembles the main window once at program start: the central stack of
// mode pages, the menu bar or the headline bar, the start page, the pages of
// the editor, DVD, prints and cart modes, and the side-panel docks. It also
// fills the list of editor actions that the program modes switch. The first
// window shows none of the editor: its page, its controller and the contents
// of its docks are built when the editor is first needed (its mode entered,
// a project opened, a command or the assistant asking for the controller);
// a placeholder keeps the page's place in the stack and the docks are made
// empty in their places, so that the window is laid out as before. The docks
// themselves, all hidden in the first window, are made right after the main
// window's first paint, or earlier when anything asks for a dock or for the
// picture panel's controller (ETDockWidgetManager, ETLeftSideController). The DVD
// and prints pages, which the first window does not show either, are made
// the same way when their mode is first entered (or their page asked for);
// the cart's page too, or else right after the first paint, with the docks.
class ETApplicationFactory : public QObject
{
    Q_OBJECT

public:
    explicit ETApplicationFactory(QObject* parent = nullptr);
    ~ETApplicationFactory() override;

    // Builds everything; called once by the composition root.
    virtual void buildMainWindow();
    // The main window, created on first use.
    virtual QMainWindow* mainWindow();
    // 0 when the main window was built; otherwise the exit status with which
    // the program start ends (255: the start-screen layout could not be read).
    int startStatus() const { return m_startStatus; }

    // The menu bar (null when the platform shows the headline bar instead).
    QMenuBar* menuBar() const { return m_menuBar; }
    // The docks in the order they were made.
    QList<ETDockWidget*> docks() const;

    // The entries of the menu bar's menus by title, in menu order.
    static QList<QPair<QString, QList<int>>> menuEntries();
    // Lets the quality panel ask the prints mode and the application.
    static void installPanelSteps();
    // What follows a change of the program mode: the action visibility of the
    // picture panels and the template choosers' categories.
    static void connectModeFollowers();

protected:
    // The main window's first exposure, which paints it: the docks and the
    // cart's page are made right after it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenuBar(QMainWindow* window);
    // "Zuletzt geöffnet" in the menu "Datei".
    void addRecentFilesMenu(QMenu* fileMenu);
    void buildModePages();
    // A placeholder in the stack now; build() makes the mode's page, which
    // then takes the placeholder's place, when the mode is first entered or
    // its page asked for.
    static void addPageMadeOnDemand(ETProgramModeID id, const QString& placeholderName,
                                    std::function<void()> build);
    // The steps the docks' panels take and the editor's first-use builders
    // now; the docks after the first paint or on the first ask for them.
    void prepareDocks(QMainWindow* window);
    // The cart's page, when it still waits to be made.
    static void buildCartPage();
    // Makes the docks in their places, hidden; once.
    void buildDocks(QMainWindow* window);
    ETDockWidget* createDock(QMainWindow* window, int type, const QString& title, const QString& objectName);
    // The editor's page in the placeholder's place, the contents of its
    // docks and its followers; once.
    void buildEditor();
    void fillEditorDocks();

    QPointer<QMainWindow> m_mainWindow;
    QPointer<QMenuBar> m_menuBar;
    QList<QPointer<ETDockWidget>> m_docks;
    int m_startStatus = 0;
    bool m_editorWanted = false;
    bool m_editorBuilt = false;
    bool m_docksBuilt = false;
    QPointer<QWidget> m_editorPlaceholder;
    QPointer<ETDockWidget> m_propertiesDock;
    QPointer<ETDockWidget> m_storyboardDock;
    QPointer<ETDockWidget> m_layoutDock;
    QPointer<ETDockWidget> m_designDock;
    QPointer<ETDockWidget> m_framesDock;
};
