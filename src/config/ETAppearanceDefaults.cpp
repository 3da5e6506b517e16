/*
 * Supplies the preference defaults as one plain value. current() asks the installed source on each
 * call and, when there is none, copies five settings from the appearance configuration, so a later
 * reload shows up in the next call but not in values already handed out.
 */
#include "ETAppearanceDefaults.h"

#include "ETAppearanceConfig.h"
#include "ETInstalledFunction.h"

namespace {

// The values of the edition's "appearance.xml".
ETAppearanceDefaults fromAppearanceConfig()
{
    const ETAppearanceConfig* appearance = ETAppearanceConfig::instance();
    ETAppearanceDefaults values;
    values.menuedActions = appearance->menuedActions();
    values.canStartOnHelp = appearance->canStartOnHelp();
    values.dockTabsOnTop = appearance->dockTabsOnTop();
    values.useAbkIfPhotoShop = appearance->useAbkIfPhotoShop();
    values.correctRedEyesIfFlash = appearance->correctRedEyesIfFlash();
    return values;
}

} // namespace

void ETAppearanceDefaults::setSource(Source source)
{
    ETInstalledFunction<ETAppearanceDefaults, ETAppearanceDefaults::Source>::install(std::move(source));
}

ETAppearanceDefaults ETAppearanceDefaults::current()
{
    // Held as a local copy, so the function tested is also the one called.
    const Source source = ETInstalledFunction<ETAppearanceDefaults, ETAppearanceDefaults::Source>::get();
    return source ? source() : fromAppearanceConfig();
}
