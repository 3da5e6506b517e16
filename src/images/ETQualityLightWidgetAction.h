// Puts the editor's one quality light into a tool bar. The light is made
// with the action and handed to the editor controller, which enables and
// disables it with the other widgets of its role; a tool bar that shows the
// action gets that same light as its child.
#pragma once

#include "ETController.h"

#include <QWidgetAction>

#include <functional>

class ETQualityLight;

class ETQualityLightWidgetAction : public QWidgetAction
{
    Q_OBJECT

public:
    // The editor controller's widget role of the light.
    static constexpr ETRole QualityLightRole = ETController::QualityRole;

    explicit ETQualityLightWidgetAction(QObject* parent = nullptr);

    ETQualityLight* light() const { return m_light; }

    // How a new light reaches the editor controller (its addWidget with the
    // role); set by the editor once its controller exists. Without it the
    // light is only shown.
    using ControllerRegistration = std::function<void(ETRole role, QWidget* widget)>;
    static void setControllerRegistration(ControllerRegistration registration);

private:
    ETQualityLight* m_light = nullptr;
};
