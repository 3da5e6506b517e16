/*
 * Gives the start screen and start page a narrow interface to the application controller, so that
 * they need not know it directly. Mode changes and project requests are forwarded with their
 * results, while the page, dock and button setters work on the ETProgramMode object of the given
 * id. The adapter stores nothing itself.
 */
#include "ETApplicationControlAdapter.h"

#include "ETApplicationController.h"
#include "ETMainWindow.h"
#include "ETProgramMode.h"

ETApplicationControlAdapter* ETApplicationControlAdapter::instance()
{
    static ETApplicationControlAdapter adapter;
    return &adapter;
}

ETProgramModeID ETApplicationControlAdapter::currentModeID() const
{
    return ETApplicationController::instance()->currentModeID();
}

bool ETApplicationControlAdapter::changeTo(int modeId)
{
    // True also when the mode is already current; false when changes are not allowed or the
    // current mode refuses to be left.
    return ETApplicationController::instance()->changeTo(modeId);
}

bool ETApplicationControlAdapter::raiseHomePage()
{
    return ETApplicationController::instance()->raiseHomePage();
}

void ETApplicationControlAdapter::gotoFotoMode(ETProductGroup group)
{
    ETApplicationController::instance()->gotoFotoMode(group);
}

ETProductGroup ETApplicationControlAdapter::checkQualityChange(ETProductGroup group)
{
    // The result, not the argument, is the group to go on with: asked for PRODUCT_GROUP_FOTO while
    // the cart holds premium photos, it is PRODUCT_GROUP_PREMIUMFOTO if the user declines the
    // switch.
    return ETApplicationController::instance()->checkQualityChange(group);
}

void ETApplicationControlAdapter::newProject(const ETProductType& type, const QString& theme, bool startAssistant)
{
    ETApplicationController::instance()->newProject(type, theme, startAssistant);
}

void ETApplicationControlAdapter::newProjectWithTemplate(const ETProductType& type, const QString& theme,
                                                         const QString& templateIdentifier, bool startAssistant)
{
    ETApplicationController::instance()->newProjectWithTemplate(type, theme, templateIdentifier, startAssistant);
}

void ETApplicationControlAdapter::loadProjectFromFile()
{
    ETApplicationController::instance()->loadProjectFromFile();
}

void ETApplicationControlAdapter::openProject()
{
    ETApplicationController::instance()->openRecentOrOtherProject();
}

QStackedWidget* ETApplicationControlAdapter::modeStack() const
{
    return ETApplicationController::instance()->modeStack();
}

void ETApplicationControlAdapter::setModePage(ETProgramModeID id, QWidget* page, ETController* controller)
{
    // programMode() makes the mode on first request, so it is never null here and a page can be
    // set before the mode was ever entered.
    ETProgramMode* mode = ETApplicationController::instance()->programMode(id);
    mode->setWidget(page);
    mode->setController(controller);
}

void ETApplicationControlAdapter::setModeDocks(ETProgramModeID id, const QSet<int>& docks)
{
    ETApplicationController::instance()->programMode(id)->setDocks(docks);
}

void ETApplicationControlAdapter::setModeButton(ETProgramModeID id, QAbstractButton* button)
{
    ETApplicationController::instance()->programMode(id)->setModeButton(button);
}

void ETApplicationControlAdapter::forwardAboutToShow(ETProgramModeID id, QObject* receiver, std::function<void()> slot)
{
    // The receiver is the connection's context: when it is destroyed the connection ends and the
    // slot is no longer called. Each call adds another connection, so forwarding twice runs the
    // slot twice.
    QObject::connect(ETApplicationController::instance()->programMode(id), &ETProgramMode::aboutToShow, receiver,
                     std::move(slot));
}

void ETApplicationControlAdapter::markModified()
{
    // The modified mark belongs to the main window, so this call bypasses the application
    // controller.
    ETMainWindow::instance()->markModified();
}
