// What the assistants' layout choice knows of one layout template: how much
// of the page its picture areas cover, how elongated the most elongated one
// is, whether areas are turned or overlap, and how many portrait and text
// areas it has. Made from the template's area statistics; a plain record.
#pragma once

#include <QList>

class ETTemplate;

class ETTemplateLayoutInfo
{
public:
    ETTemplate* templ = nullptr;
    // Share of the page covered by picture areas, 0..1.
    double coverage = 0.0;
    // Largest long-side to short-side ratio of a picture area.
    double maxAspect = 1.0;
    // Some picture area is turned, or two areas overlap.
    int tilted = 0;
    int imageAreas = 0;
    int portraitAreas = 0;
    int textAreas = 0;
    int priority = 0;

    // The record of a template (null: an empty record).
    static ETTemplateLayoutInfo of(ETTemplate* templ);
};
