#include "ETProgressDisplay.h"

ETProgressDisplay::~ETProgressDisplay() = default;
