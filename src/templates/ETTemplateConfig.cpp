/*
 * Recolours pictures to a single hue and provides the shared table of colour configurations. The
 * table is an array built once, with a list of pointers into it handed to callers.
 */
#include "ETTemplateConfig.h"

#include <QColor>

#include <algorithm>
#include <array>

ETTemplateConfig::ETTemplateConfig(int hue, int fading)
    : m_hue(hue)
    , m_fading(fading)
{
}

QImage ETTemplateConfig::recolored(const QImage& source) const
{
    if (source.isNull())
        return QImage();
    QImage result = source.convertToFormat(QImage::Format_ARGB32);
    // A shift of 31 or more would leave nothing of the saturation anyway.
    const int shift = std::clamp(m_fading, 0, 30);
    // Brings any hue into 0 to 359, also a negative one: -30 becomes 330 and 390 becomes 30.
    const int hue = ((m_hue % 360) + 360) % 360;
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QColor colour = QColor::fromRgb(line[x]);
            // Each fading step halves the saturation: 200 becomes 100 at fading 1 and 50 at fading
            // 2.
            const int saturation = colour.hsvSaturation() >> shift;
            line[x] = QColor::fromHsv(hue, saturation, colour.value(), 255).rgba();
        }
    }
    return result;
}

const QList<ETTemplateConfig*>& ETTemplateConfig::allConfigurations()
{
    // Function-local statics are made once, also under concurrent first calls.
    static std::array<ETTemplateConfig, 36> values = [] {
        std::array<ETTemplateConfig, 36> made;
        // Three fadings follow each other per hue: index 4 gives hue 30 with fading 1.
        for (int i = 0; i < 36; ++i)
            made[size_t(i)] = ETTemplateConfig((i / 3) * 30, i % 3);
        return made;
    }();
    static const QList<ETTemplateConfig*> configurations = [] {
        QList<ETTemplateConfig*> list;
        // The pointers stay valid because the array is static and has a fixed size.
        for (ETTemplateConfig& config : values)
            list.append(&config);
        return list;
    }();
    return configurations;
}
