/*
 * Gives mode factories one place to register a finished page with ETApplicationControl, under the
 * program mode's id.
 */
#include "ETModeFactory.h"

#include "ETApplicationControl.h"

#include <QStackedWidget>

ETModeFactory::ETModeFactory(ETController* controller)
    : ETFactory(controller)
{
}

ETModeFactory::~ETModeFactory() = default;

QStackedWidget* ETModeFactory::modeStack()
{
    return ETApplicationControl::instance()->modeStack();
}

void ETModeFactory::addModePage(ETProgramModeID id, QWidget* page, ETController* controller, const QSet<int>& docks,
                                QAbstractButton* modeButton)
{
    ETApplicationControl* application = ETApplicationControl::instance();
    // addWidget() makes the stack the page's parent; without a stack the page keeps its parent and
    // is still registered with its mode.
    if (QStackedWidget* stack = application->modeStack())
        stack->addWidget(page);
    application->setModePage(id, page, controller);
    application->setModeDocks(id, docks);
    application->setModeButton(id, modeButton);
}
