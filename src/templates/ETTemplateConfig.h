#pragma once

#include <QImage>
#include <QList>
#include <QMetaType>

// The colour configuration of a colour variant of a multicolour template: a
// hue in degrees (0 to 330 in steps of 30) and a fading (0 to 2). It is valid
// when both are at least 0; (-1, -1) means no recolouring. Filters use two
// special hues: -2 matches every template, -3 every colour variant.
class ETTemplateConfig
{
public:
    ETTemplateConfig(int hue = -1, int fading = -1);

    int hue() const { return m_hue; }
    int fading() const { return m_fading; }
    bool isValid() const { return m_hue >= 0 && m_fading >= 0; }

    // The picture in this configuration's colour: every pixel keeps its
    // saturation divided by 2^fading and its value, takes the hue and becomes
    // opaque (the source's alpha is dropped).
    QImage recolored(const QImage& source) const;

    // The 36 configurations, made once (also when several loading jobs ask
    // first at the same time): hues 0, 30 ... 330, each with fading 0, 1, 2.
    // The list and its entries live for the rest of the run.
    static const QList<ETTemplateConfig*>& allConfigurations();

    bool operator==(const ETTemplateConfig& other) const
    {
        return m_hue == other.m_hue && m_fading == other.m_fading;
    }
    bool operator!=(const ETTemplateConfig& other) const { return !(*this == other); }

private:
    int m_hue;
    int m_fading;
};

Q_DECLARE_METATYPE(ETTemplateConfig)
