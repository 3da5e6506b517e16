#include "ETShadowConfig.h"

#include <cmath>

ETShadowConfig::ETShadowConfig(int enabled, int distance, int angle, int intensity)
    : m_enabled(enabled)
    , m_distance(distance)
    , m_angle(angle)
    , m_intensity(intensity)
{
}

bool ETShadowConfig::operator==(const ETShadowConfig& other) const
{
    return m_enabled == other.m_enabled && m_distance == other.m_distance && m_angle == other.m_angle
        && m_intensity == other.m_intensity;
}

QPointF ETShadowConfig::offset(int factor) const
{
    // The product as a floating-point number: exact for every distance the
    // program sets, and no overflow for a damaged one.
    const double y = -(static_cast<double>(m_distance) * factor) / 10.0;
    const double radians = m_angle * 3.1415926535 / 180.0;
    return QPointF(-y * std::sin(radians), y * std::cos(radians));
}

QString ETShadowConfig::toString() const
{
    return QStringLiteral("%1_%2_%3_%4").arg(m_enabled).arg(m_distance).arg(m_angle).arg(m_intensity);
}
