#pragma once

#include "ETActionFactory.h"
#include "ETEditorSelectionFacts.h"

#include <QKeySequence>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

class QAction;
class QActionGroup;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

// The one place where the actions live: each type's action is made once and
// shared by every menu, tool bar and context menu. Knows the 37 numbered
// groups of types the menus and tool bars are built from.
class ETActionRegistry : public QObject
{
    Q_OBJECT

public:
    static constexpr int GroupCount = 37;

    static ETActionRegistry* instance();

    explicit ETActionRegistry(QObject* owner = nullptr);
    ~ETActionRegistry() override;

    // Type 0 gives a new separator every time (not kept).
    QAction* getAction(int type);
    QList<int> actionTypes(int group) const;

    void fillMenu(const QList<int>& types, QMenu* menu);
    QMenu* createMenu(const QList<int>& types, QWidget* parent);
    void fillToolBar(int group, QToolBar* toolBar);
    void addShortcutActions(int group, QWidget* widget);
    // Ties the plain keys of the commands that act on the page (R, L,
    // Shift+R/L, +, − and space) to the page view: they act only while the
    // view or a child of it has the keyboard, so that letters typed into a
    // folder tree, a picture list or a slider stay there. Keys with Ctrl or
    // Alt keep acting in the whole window; the menu entries and tool
    // buttons keep their commands.
    void bindPageKeys(QWidget* pageView);
    void registerAction(QAction* action, int type);
    void setGroupWidget(QWidget* widget, int group);

    // Check state without signals; a non-checkable action is left alone.
    void setChecked(int type, bool checked);
    void setVisible(int type, bool visible);
    void setEnabled(int type, bool enabled);
    void setCheckable(int type, bool checkable);
    // Whether a type may be shown when its group is shown.
    void setAllowed(int type, bool allowed);
    bool isAllowed(int type) const;
    void setGroupEnabled(int group, bool enabled);
    void setGroupVisible(int group, bool visible);
    void addActionTo(QWidget* widget, int type);
    void setDefaultAction(QToolButton* button, int type);
    void trigger(int type);
    void disableShortcuts();
    void enableShortcuts();
    bool shortcutsOn() const { return m_shortcutsOn; }
    void updateTexts(int type);
    // Enables, checks and shows the editor's actions and tool-bar groups for
    // what the editor reports about its selection.
    void updateEditorActions(const ETEditorSelectionFacts& facts);
    bool isMenued(int group) const;

    ETActionFactory* factory() const { return m_factory; }

private:
    QMap<int, QAction*> m_actions;
    // The actions this registry made (deleted with it); registered ones are not.
    QList<QAction*> m_owned;
    // The drop-down menus of 146 to 149 (an action does not own its menu).
    QList<QMenu*> m_menus;
    QMap<int, QPointer<QWidget>> m_groupWidgets;
    QMap<int, QActionGroup*> m_exclusiveGroups;
    QMap<int, bool> m_allowed;
    QMap<QAction*, QList<QKeySequence>> m_shortcuts;
    // The action that carries the page view's plain keys of a command's
    // action: the action itself, or a keyboard-only one made for them.
    QMap<QAction*, QAction*> m_pageKeys;
    ETActionFactory* m_factory = nullptr;
    bool m_shortcutsOn = true;
};
