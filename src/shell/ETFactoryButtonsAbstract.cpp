#include "ETFactoryButtonsAbstract.h"

ETFactoryButtonsAbstract::~ETFactoryButtonsAbstract() = default;
