#pragma once

#include "ETTemplateAreaDefinition.h"

#include <QList>
#include <QSize>

class ETPhotoFunAreaList;
class ETPhotoFunPage;
class ETTemplate;
class ETTemplateAreaStatistics;

// The area definitions of a template in file order, the order in which
// their areas are made, with the questions asked about a layout.
class ETTemplateAreaList : public QList<ETTemplateAreaDefinition>
{
public:
    ETTemplateAreaList() = default;
    ETTemplateAreaList(std::initializer_list<ETTemplateAreaDefinition> definitions)
        : QList<ETTemplateAreaDefinition>(definitions)
    {
    }

    // Definitions of exactly that type.
    int countOfType(int type) const;
    bool hasTextAreas() const { return countOfType(4) > 0; }
    int imageAreaCount() const { return countOfType(2); }
    // Picture definitions of orientation portrait, and of any other.
    int portraitImageAreaCount() const;
    int otherImageAreaCount() const;
    // Summed width x height of the definitions (or only of the picture
    // definitions) over the size's area.
    double coverage(const QSize& size, bool imageAreasOnly) const;
    // The largest elongation of a picture definition (width over height, or
    // its inverse when below 1), at least 1.0.
    double maxElongation() const;
    // Some definition is turned, or two definitions overlap.
    bool hasOverlapsOrRotation() const;
    QList<int> imageAreaOrientations() const;
    // Some picture definition is turned by an angle that is no multiple of 90.
    bool hasTiltedImageAreas() const;
    // Definitions equal to the blank text definition.
    int blankTextAreaCount() const;
    int countEqual(const ETTemplateAreaDefinition& definition) const;
    // A new record about this list for the template; the caller owns it.
    ETTemplateAreaStatistics* statistics(ETTemplate* templ) const;
    // Same length, and position by position the same normalized rectangles
    // and rotations (types are not compared).
    bool sameGeometry(const ETTemplateAreaList& other) const;

    // The definition's rectangle scaled by the factors, truncated.
    static QRect scaledRect(const ETTemplateAreaDefinition& definition, double sx, double sy);
    // New areas for the page, one per definition made on the page's side, at
    // the scaled rectangles with z-position 1 and the definition's effect as
    // flags; the caller owns them and they are not on the page yet.
    ETPhotoFunAreaList createAreas(ETPhotoFunPage* page, double sx, double sy) const;
};
