/*
 * Passes mode 0 and two null pointers to the base class.
 */
#include "ETStartPageController.h"

ETStartPageController::ETStartPageController()
    : ETController(0, nullptr, nullptr)
{
}
