#include "ETTemplateConfig.h"

ETTemplateConfig::ETTemplateConfig(int hue, int level)
    : m_hue(hue)
    , m_level(level)
{
}
