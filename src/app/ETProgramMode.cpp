/*
 * Forwards a mode's commands to its controller, and on entry switches the window over to that
 * mode. A page can be made late: a stored builder fills it in, so the page and the controller may
 * be null until then, and the methods here check for that. Leaving goes through deactivate(),
 * which asks the controller first; entering goes through activate(). The list of editor actions is
 * one static list shared by the modes.
 */
#include "ETProgramMode.h"

#include "ETActionRegistry.h"
#include "ETApplicationController.h"
#include "ETController.h"
#include "ETDockWidgetManager.h"
#include "ETMainWindow.h"

#include <QAbstractButton>
#include <QStackedWidget>
#include <QWidget>

#include <utility>

namespace {
QList<int>& editorActionList()
{
    static QList<int> types;
    return types;
}
} // namespace

ETProgramMode::ETProgramMode(ETProgramModeID id, QObject* parent)
    : QObject(parent)
    , m_id(id)
{
}

ETProgramMode::~ETProgramMode() = default;

QList<int> ETProgramMode::editorActions()
{
    return editorActionList();
}

void ETProgramMode::setEditorActions(const QList<int>& types)
{
    editorActionList() = types;
}

void ETProgramMode::save()
{
    if (m_controller)
        m_controller->save();
}

void ETProgramMode::load()
{
    if (m_controller)
        m_controller->load();
}

void ETProgramMode::undo()
{
    if (m_controller)
        m_controller->undo();
}

void ETProgramMode::redo()
{
    if (m_controller)
        m_controller->redo();
}

void ETProgramMode::clipboardCut()
{
    if (m_controller)
        m_controller->clipboardCut();
}

void ETProgramMode::clipboardCopy()
{
    if (m_controller)
        m_controller->clipboardCopy();
}

void ETProgramMode::clipboardPaste()
{
    if (m_controller)
        m_controller->clipboardPaste();
}

void ETProgramMode::addList(const ETOrderableItemList& items)
{
    if (m_controller)
        m_controller->addList(items);
}

QWidget* ETProgramMode::widget()
{
    // With BuildOnEntry the builder is left waiting and null is returned until the mode has been
    // built, so callers must cope with null.
    if (m_buildWhen == BuildWhenAsked)
        buildIfWaiting();
    return m_widget;
}

void ETProgramMode::buildIfWaiting()
{
    // Taken out first: the build may ask for the mode again.
    if (const std::function<void()> build = std::exchange(m_builder, {}))
        build();
}

bool ETProgramMode::deactivate(ETProgramMode* next)
{
    const bool allowed = canDeactivate(next);
    if (allowed)
        emit modeActivation(false);
    return allowed;
}

bool ETProgramMode::canDeactivate(ETProgramMode* next)
{
    // Without a controller nothing can object to leaving; a null next reaches the controller as
    // ProgramModeNone.
    return m_controller ? m_controller->mayLeave(next ? next->id() : ProgramModeNone) : true;
}

bool ETProgramMode::changeTo()
{
    return ETApplicationController::instance()->changeMode(this);
}

void ETProgramMode::activate()
{
    if (m_widget) {
        if (QStackedWidget* stack = ETApplicationController::instance()->modeStack()) {
            // setCurrentWidget() needs a page that is in the stack; a page kept elsewhere is only
            // given the focus.
            if (stack->indexOf(m_widget) >= 0)
                stack->setCurrentWidget(m_widget);
        }
        m_widget->setFocus(Qt::OtherFocusReason);
    }
    ETDockWidgetManager::instance()->setVisibleDocks(m_docks);
    // The menus' editing commands belong to the editor; switched before the
    // controller's activation, which may offer some of them for its own
    // page (the prints' "Löschen").
    ETActionRegistry* registry = ETActionRegistry::instance();
    for (int type : editorActionList()) {
        // Separators of the menus need no switching.
        if (type != 0)
            registry->setEnabled(type, m_id == ProgramModeEditor);
    }
    if (m_controller)
        m_controller->activate();
    // setChecked() emits toggled() but not clicked(), so a handler on clicked() is not run again
    // from here.
    if (m_modeButton)
        m_modeButton->setChecked(true);
    emit modeActivation(true);
    emit aboutToShow();
    ETMainWindow::instance()->setDocumentTitle(m_title);
}
