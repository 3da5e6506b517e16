#include "ETModeFactory.h"

ETModeFactory::ETModeFactory(ETController* controller)
    : ETFactory(controller)
{
}

ETModeFactory::~ETModeFactory() = default;
