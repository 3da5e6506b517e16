#pragma once

#include <QMetaType>

// The recolouring of a multicolour template: a hue in degrees (0 to 330 in
// steps of 30) and a level (0 to 2). (-1, -1) means no recolouring.
class ETTemplateConfig
{
public:
    ETTemplateConfig(int hue = -1, int level = -1);

    int hue() const { return m_hue; }
    int level() const { return m_level; }
    bool isRecoloured() const { return m_hue >= 0 && m_level >= 0; }

    bool operator==(const ETTemplateConfig& other) const
    {
        return m_hue == other.m_hue && m_level == other.m_level;
    }
    bool operator!=(const ETTemplateConfig& other) const { return !(*this == other); }

private:
    int m_hue;
    int m_level;
};

Q_DECLARE_METATYPE(ETTemplateConfig)
