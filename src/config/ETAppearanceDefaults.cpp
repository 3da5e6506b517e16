#include "ETAppearanceDefaults.h"

#include "ETAppearanceConfig.h"

#include <mutex>

namespace {

std::mutex& etAppearanceDefaultsMutex()
{
    static std::mutex mutex;
    return mutex;
}

ETAppearanceDefaults::Source& etAppearanceDefaultsSource()
{
    static ETAppearanceDefaults::Source source;
    return source;
}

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
    std::scoped_lock lock(etAppearanceDefaultsMutex());
    etAppearanceDefaultsSource() = std::move(source);
}

ETAppearanceDefaults ETAppearanceDefaults::current()
{
    Source source;
    {
        std::scoped_lock lock(etAppearanceDefaultsMutex());
        source = etAppearanceDefaultsSource();
    }
    return source ? source() : fromAppearanceConfig();
}
