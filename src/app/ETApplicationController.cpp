#include "ETApplicationController.h"

#include "ETProgramMode.h"

#include <QStackedWidget>

ETApplicationController* ETApplicationController::instance()
{
    static ETApplicationController* controller = new ETApplicationController;
    return controller;
}

ETApplicationController::ETApplicationController() = default;

ETProgramMode* ETApplicationController::programMode(ETProgramModeID id)
{
    auto found = m_programModes.constFind(id);
    if (found != m_programModes.constEnd())
        return found.value();
    auto* mode = new ETProgramMode(id, this);
    m_programModes.insert(id, mode);
    return mode;
}
