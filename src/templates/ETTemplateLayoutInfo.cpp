/*
 * Condenses a template's area statistics and area counts into one record; priority is not derived
 * here and keeps its default of 0.
 */
#include "ETTemplateLayoutInfo.h"

#include "ETTemplate.h"
#include "ETTemplateAreaStatistics.h"

#include <memory>

ETTemplateLayoutInfo ETTemplateLayoutInfo::of(ETTemplate* templ)
{
    ETTemplateLayoutInfo info;
    if (!templ)
        return info;
    // The statistics object is ours to delete, which the unique_ptr does on return.
    const std::unique_ptr<ETTemplateAreaStatistics> statistics(templ->areaStatistics());
    info.templ = templ;
    info.coverage = statistics->imageCoverage;
    info.maxAspect = statistics->maxElongation;
    info.tilted = statistics->overlapsOrRotation ? 1 : 0;
    info.imageAreas = templ->areas().imageAreaCount();
    info.portraitAreas = statistics->portraitImageAreas;
    info.textAreas = templ->areas().countOfType(4);
    return info;
}
