#pragma once

#include "ETProgramModeID.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>

class ETController;
class ETOrderableItemList;
#include <QAbstractButton>
class QWidget;

// One program mode: its id, its page in the main window's stack, the
// controller that runs the page, its mode button, the docks it shows and
// its window title. The mode factories fill it in.
class ETProgramMode : public QObject
{
    Q_OBJECT

public:
    explicit ETProgramMode(ETProgramModeID id, QObject* parent = nullptr);
    ~ETProgramMode() override;

    ETProgramModeID id() const { return m_id; }

    // The mode's page; a page made on demand (BuildWhenAsked) is made here
    // when it is asked for before the mode was entered.
    QWidget* widget();
    void setWidget(QWidget* widget) { m_widget = widget; }
    ETController* controller() const { return m_controller; }
    void setController(ETController* controller) { m_controller = controller; }
    QAbstractButton* modeButton() const { return m_modeButton; }
    void setModeButton(QAbstractButton* button) { m_modeButton = button; }
    // Dock kinds (DockWidgetType) the mode shows.
    QSet<int> docks() const { return m_docks; }
    void setDocks(const QSet<int>& docks) { m_docks = docks; }
    void addDock(int type) { m_docks.insert(type); }
    void removeDock(int type) { m_docks.remove(type); }
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    // When a waiting builder runs: on the first entry into the mode only (the
    // editor, whose page stays unmade until it is really used), or also when
    // the page is asked for (pages that are plain widgets of the stack).
    enum BuildWhen { BuildOnEntry, BuildWhenAsked };
    // What builds the mode's page when the mode is first wanted (a page no
    // first window shows costs nothing at start); run once by buildIfWaiting().
    void setBuilder(std::function<void()> build, BuildWhen when = BuildOnEntry)
    {
        m_builder = std::move(build);
        m_buildWhen = when;
    }
    bool isWaitingToBeBuilt() const { return bool(m_builder); }
    void buildIfWaiting();

    // Action types enabled only while the editor is the current mode; filled
    // once by the application factory.
    static QList<int> editorActions();
    static void setEditorActions(const QList<int>& types);

    // The controller's operations of the same name; nothing without one.
    void save();
    void load();
    void undo();
    void redo();
    void clipboardCut();
    void clipboardCopy();
    void clipboardPaste();
    void addList(const ETOrderableItemList& items);

    // Asks to leave for next; emits modeActivation(false) when allowed.
    virtual bool deactivate(ETProgramMode* next);
    // Whether the controller lets the mode be left for next.
    virtual bool canDeactivate(ETProgramMode* next);

signals:
    void modeActivation(bool activated);
    void aboutToShow();

public slots:
    // Makes this mode current.
    bool changeTo();
    // Raises the page, shows the mode's docks, activates the controller.
    virtual void activate();

private:
    ETProgramModeID m_id;
    QPointer<QWidget> m_widget;
    ETController* m_controller = nullptr;
    QPointer<QAbstractButton> m_modeButton;
    QSet<int> m_docks;
    QString m_title;
    std::function<void()> m_builder;
    BuildWhen m_buildWhen = BuildOnEntry;
};
