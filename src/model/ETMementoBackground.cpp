/*
 * Adds the template map to the area snapshot. Equality needs the same types as keys and the same
 * template pointers, so two distinct templates with equal content still differ.
 */
#include "ETMementoBackground.h"

ETMementoBackground::ETMementoBackground(ETPhotoFunArea* area, const ETPhotoFunPosition& position,
                                         ETPhotoFunPage* page, int resizable, int flags,
                                         const QMap<int, ETTemplate*>& templates)
    : ETMementoArea(area, position, page, resizable, flags), myTemplates(templates)
{
}

bool ETMementoBackground::equals(const ETMemento* other) const
{
    const auto* o = dynamic_cast<const ETMementoBackground*>(other);
    return o && ETMementoArea::equals(other) && myTemplates == o->myTemplates;
}
