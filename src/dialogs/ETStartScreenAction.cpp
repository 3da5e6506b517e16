/*
 * Gives start actions their defaults: no parent object and a shown button.
 */
#include "ETStartScreenAction.h"

ETStartScreenAction::ETStartScreenAction()
    : QObject(nullptr)
{
}

ETStartScreenAction::~ETStartScreenAction() = default;

bool ETStartScreenAction::isAvailable() const
{
    return true;
}
