#pragma once

#include <QPointF>
#include <QString>

// A drop shadow of an area: on (1) or off (0), distance in tenths of a
// millimetre, direction in degrees clockwise from straight up, intensity as
// an alpha value 0 to 255. Copied by value.
class ETShadowConfig
{
public:
    ETShadowConfig(int enabled, int distance, int angle, int intensity);

    bool operator==(const ETShadowConfig& other) const;
    bool operator!=(const ETShadowConfig& other) const { return !(*this == other); }

    int enabled() const { return m_enabled; }
    int distance() const { return m_distance; }
    int angle() const { return m_angle; }
    int intensity() const { return m_intensity; }

    void setEnabled(int enabled) { m_enabled = enabled; }
    void setDistance(int distance) { m_distance = distance; }
    void setAngle(int angle) { m_angle = angle; }
    void setIntensity(int intensity) { m_intensity = intensity; }

    // The shadow's displacement: (0, -distance * factor / 10) turned by the
    // angle; with factor 10 it is in the unit of the distance.
    QPointF offset(int factor) const;
    // "enabled_distance_angle_intensity", e.g. "1_50_135_96".
    QString toString() const;

private:
    int m_enabled;
    int m_distance;
    int m_angle;
    int m_intensity;
};
