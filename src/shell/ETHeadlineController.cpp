#include "ETHeadlineController.h"

ETHeadlineController* ETHeadlineController::instance()
{
    static ETHeadlineController* controller = new ETHeadlineController;
    return controller;
}

void ETHeadlineController::setProductKind(int kind)
{
    if (m_productKind == kind)
        return;
    m_productKind = kind;
    emit productKindChanged(kind);
}

void ETHeadlineController::updateEverything()
{
    emit updateRequested();
}

void ETHeadlineController::showPriceList()
{
    emit priceListRequested();
}

void ETHeadlineController::showHelp()
{
    emit helpRequested();
}
