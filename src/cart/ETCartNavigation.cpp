/*
 * Makes each way out of the cart page a harmless no-op until a navigation is installed. The
 * fallback class can stay empty because every virtual method has a body here, which also lets a
 * navigation override just the ways it supports.
 */
#include "ETCartNavigation.h"

#include "ETInstalledService.h"

namespace {

class ETCartNavigationNone final : public ETCartNavigation
{
};

using ETCartNavigationService = ETInstalledService<ETCartNavigation, ETCartNavigationNone>;

} // namespace

ETCartNavigation::~ETCartNavigation() = default;

void ETCartNavigation::gotoFotoMode(int)
{
}

void ETCartNavigation::changeTo(int)
{
}

void ETCartNavigation::raiseHomePage()
{
}

void ETCartNavigation::openInEditor(ETPhotoFunModel*, int)
{
}

bool ETCartNavigation::editsCartProduct(const ETPhotoFunModel*)
{
    return false;
}

bool ETCartNavigation::orderWayDialog(ETOrderSource*)
{
    // The answer is left untouched here, so a caller may rely on it only after true.
    return false;
}

int ETCartNavigation::runOrderWizard()
{
    return -1;
}

ETCartNavigation* ETCartNavigation::instance()
{
    return ETCartNavigationService::instance();
}

void ETCartNavigation::install(ETCartNavigation* navigation)
{
    ETCartNavigationService::install(navigation);
}
