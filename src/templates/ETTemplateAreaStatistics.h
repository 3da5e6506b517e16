#pragma once

#include <QList>

class ETTemplate;

// What the automatic layout and the choosers ask about a layout's areas,
// gathered once (ETTemplateAreaList::statistics); the caller owns it.
class ETTemplateAreaStatistics
{
public:
    ETTemplate* templ = nullptr;
    // Summed size of the picture areas over the template's size.
    double imageCoverage = 0.0;
    // The largest elongation of a picture area, at least 1.0.
    double maxElongation = 1.0;
    // Some area is turned, or two areas overlap.
    bool overlapsOrRotation = false;
    int portraitImageAreas = 0;
    // Picture areas of landscape or square orientation.
    int otherImageAreas = 0;
    int blankTextAreas = 0;
    // Some picture area is turned by an angle that is no multiple of 90.
    bool tiltedImageAreas = false;
    // The orientation of every picture area, in list order.
    QList<int> imageAreaOrientations;
};
