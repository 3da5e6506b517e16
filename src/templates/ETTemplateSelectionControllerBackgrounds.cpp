/*
 * Provides the one background chooser, created without a parent on first use, and keeps its colour
 * configuration. Cover visibility is only announced by signal, not stored, so late listeners
 * cannot query it.
 */
#include "ETTemplateSelectionControllerBackgrounds.h"

ETTemplateSelectionControllerBackgrounds* ETTemplateSelectionControllerBackgrounds::instance()
{
    static ETTemplateSelectionControllerBackgrounds* chooser = new ETTemplateSelectionControllerBackgrounds;
    return chooser;
}

void ETTemplateSelectionControllerBackgrounds::showSpecialCoverBackgrounds(bool visible)
{
    emit specialCoverBackgroundsVisible(visible);
}

void ETTemplateSelectionControllerBackgrounds::setColorConfig(const ETTemplateConfig& config)
{
    m_colorConfig = config;
}
