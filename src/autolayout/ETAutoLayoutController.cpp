#include "ETAutoLayoutController.h"

ETAutoLayoutController* ETAutoLayoutController::instance()
{
    static ETAutoLayoutController* controller = new ETAutoLayoutController;
    return controller;
}

void ETAutoLayoutController::activateAutoLayout(bool on)
{
    m_active = on;
}

void ETAutoLayoutController::relayoutPage(ETPhotoFunPage* page, const QString& headline, ETMacroListOfCommands* macro)
{
    Q_UNUSED(headline);
    Q_UNUSED(macro);
    if (page)
        emit pageLayoutRequested(page);
}
