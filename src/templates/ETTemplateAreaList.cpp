#include "ETTemplateAreaList.h"

#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunDummy.h"
#include "ETPhotoFunHole.h"
#include "ETPhotoFunHoleBackside.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPosition.h"
#include "ETPhotoFunText.h"

#include <algorithm>

int ETTemplateAreaList::countOfType(int type) const
{
    return static_cast<int>(std::count_if(cbegin(), cend(), [type](const ETTemplateAreaDefinition& definition) {
        return definition.type() == type;
    }));
}

ETPhotoFunAreaList ETTemplateAreaList::createAreas(ETPhotoFunPage* page, double sx, double sy) const
{
    ETPhotoFunAreaList result;
    if (!page)
        return result;
    const int alignment = page->alignment();
    for (const ETTemplateAreaDefinition& definition : *this) {
        if (!definition.appliesTo(alignment))
            continue;
        const ETPhotoFunPosition position(page, definition.scaledRect(sx, sy), definition.rotation(), 1);
        const int changeable = definition.resizable() ? 1 : 0;
        ETPhotoFunArea* area = nullptr;
        switch (definition.type()) {
        case IMAGEAREA: area = new ETPhotoFunImage(position, changeable); break;
        case TEXTAREA: area = new ETPhotoFunText(position, changeable, definition.defaultText(), 0); break;
        case DUMMYAREA: area = new ETPhotoFunDummy(position, changeable); break;
        case HOLEAREA: area = new ETPhotoFunHole(position); break;
        case HOLEBACKSIDEAREA: area = new ETPhotoFunHoleBackside(position); break;
        // Calendar areas come with the calendars; other kinds make nothing.
        default: break;
        }
        if (!area)
            continue;
        area->setFlags(definition.imageFX());
        result.append(area);
    }
    return result;
}
