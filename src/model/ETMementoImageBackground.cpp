/*
 * Captures a background photo's placement by adding the photo's own values to the area snapshot,
 * and decides whether two such snapshots match.
 */
#include "ETMementoImageBackground.h"

#include "ETMementoImage.h"

ETMementoImageBackground::ETMementoImageBackground(ETPhotoFunArea* area, const ETPhotoFunPosition& position,
                                                   ETPhotoFunPage* page, int resizable, ETImage* image,
                                                   const QPointF& topLeft, double zoom, int useABK,
                                                   int backgroundPosition, ETAbstractDecoration* fading)
    : ETMementoArea(area, position, page, resizable, 0)
    , myImage(image)
    , myTopLeft(topLeft)
    , myZoom(zoom)
    , myUseABK(useABK)
    , myBackgroundPosition(backgroundPosition)
    , myFading(fading)
{
}

bool ETMementoImageBackground::equals(const ETMemento* other) const
{
    // The cast gives null for a null or differently typed memento, so the chain stops there. The
    // crop offset goes through the tolerance shared with photo frames, while the zoom must match
    // exactly; photo and fading match by address.
    const auto* o = dynamic_cast<const ETMementoImageBackground*>(other);
    return o && ETMementoArea::equals(other) && myImage == o->myImage
        && ETMementoImage::sameOffset(myTopLeft, o->myTopLeft) && myZoom == o->myZoom && myUseABK == o->myUseABK
        && myBackgroundPosition == o->myBackgroundPosition && myFading == o->myFading
        && myMissingPicture == o->myMissingPicture;
}
