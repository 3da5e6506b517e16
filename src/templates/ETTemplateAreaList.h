#pragma once

#include "ETTemplateAreaDefinition.h"

#include <QList>

class ETPhotoFunAreaList;
class ETPhotoFunPage;

// The area definitions of a template in file order, the order in which
// their areas are made.
class ETTemplateAreaList : public QList<ETTemplateAreaDefinition>
{
public:
    ETTemplateAreaList() = default;
    ETTemplateAreaList(std::initializer_list<ETTemplateAreaDefinition> definitions)
        : QList<ETTemplateAreaDefinition>(definitions)
    {
    }

    int countOfType(int type) const;
    // New areas for the page, one per definition made on the page's side, at
    // the scaled rectangles with z-position 1 and the definition's effect as
    // flags; the caller owns them and they are not on the page yet.
    ETPhotoFunAreaList createAreas(ETPhotoFunPage* page, double sx, double sy) const;
};
