#include "ETTemplateAreaList.h"

#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPosition.h"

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
        default: break;
        }
        if (!area)
            continue;
        area->setFlags(definition.imageFX());
        result.append(area);
    }
    return result;
}
