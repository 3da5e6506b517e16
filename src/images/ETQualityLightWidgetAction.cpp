#include "ETQualityLightWidgetAction.h"

#include "ETQualityLight.h"

namespace {

ETQualityLightWidgetAction::ControllerRegistration& etQualityLightRegistration()
{
    static ETQualityLightWidgetAction::ControllerRegistration registration;
    return registration;
}

} // namespace

ETQualityLightWidgetAction::ETQualityLightWidgetAction(QObject* parent)
    : QWidgetAction(parent)
    , m_light(new ETQualityLight(nullptr))
{
    if (const ControllerRegistration& registration = etQualityLightRegistration())
        registration(QualityLightRole, m_light);
    // The action owns the light and moves it under the tool bar that asks.
    setDefaultWidget(m_light);
}

void ETQualityLightWidgetAction::setControllerRegistration(ControllerRegistration registration)
{
    etQualityLightRegistration() = std::move(registration);
}
