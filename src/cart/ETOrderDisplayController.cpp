#include "ETOrderDisplayController.h"

#include "ETOrderSourceChoiceWidget.h"

ETOrderDisplayController* ETOrderDisplayController::instance()
{
    static ETOrderDisplayController* controller = new ETOrderDisplayController;
    return controller;
}

ETOrderDisplayController::ETOrderDisplayController()
    : ETController(0, nullptr, "ETOrderDisplayController")
{
}

void ETOrderDisplayController::updateContent() {}

ETOrderSourceChoiceWidget* ETOrderDisplayController::orderSourceChoiceWidget()
{
    // The cart page takes the widget into its layout when it is built.
    if (!m_orderSourceChoice)
        m_orderSourceChoice = new ETOrderSourceChoiceWidget;
    return m_orderSourceChoice;
}
