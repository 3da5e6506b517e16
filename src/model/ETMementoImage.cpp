/*
 * Extends the area snapshot with the picture, its offset and zoom, the fading and the shadow, for
 * comparison by undo and for export as text. Picture and fading are compared by pointer, the
 * offset with a small tolerance.
 */
#include "ETMementoImage.h"

#include <algorithm>
#include <cmath>

ETMementoImage::ETMementoImage(ETPhotoFunArea* area, const ETPhotoFunPosition& position, ETPhotoFunPage* page,
                               int resizable, int flags, ETImage* image, const QPointF& topLeft, double zoom,
                               int useABK, ETAbstractDecoration* fading, const QString& fadingName,
                               const ETShadowConfig& shadow)
    : ETMementoArea(area, position, page, resizable, flags)
    , myImage(image)
    , myTopLeft(topLeft)
    , myZoom(zoom)
    , myUseABK(useABK)
    , myFading(fading)
    , myFadingName(fadingName)
    , myShadow(shadow)
{
}

// The tolerance is relative to the smaller magnitude: 100 and 100.00000000005 match, as the limit
// there is 1e-10, but 100 and 100.000001 do not. Against 0 the limit is 0, so zero matches only
// zero.
bool ETMementoImage::sameOffset(const QPointF& a, const QPointF& b)
{
    const auto close = [](double x, double y) {
        return std::abs(x - y) <= 1e-12 * std::min(std::abs(x), std::abs(y));
    };
    return close(a.x(), b.x()) && close(a.y(), b.y());
}

bool ETMementoImage::equals(const ETMemento* other) const
{
    const auto* o = dynamic_cast<const ETMementoImage*>(other);
    return o && ETMementoArea::equals(other) && myImage == o->myImage && sameOffset(myTopLeft, o->myTopLeft)
        && myZoom == o->myZoom && myFading == o->myFading && myShadow == o->myShadow
        && myMissingPicture == o->myMissingPicture;
}

QMap<QString, QString> ETMementoImage::toMap() const
{
    QMap<QString, QString> map = ETMementoArea::toMap();
    map.insert(QStringLiteral("USE_ABK"), QString::number(myUseABK));
    // Six significant digits are kept, so a zoom of 0.123456789 is exported as 0.123457; the
    // snapshot itself keeps the full value.
    map.insert(QStringLiteral("PHOTO_ZOOM_FACTOR"), QString::number(myZoom, 'g', 6));
    map.insert(QStringLiteral("PHOTO_TOP_LEFT_X"), QString::number(myTopLeft.x(), 'g', 6));
    map.insert(QStringLiteral("PHOTO_TOP_LEFT_Y"), QString::number(myTopLeft.y(), 'g', 6));
    map.insert(QStringLiteral("FADING"), myFadingName);
    map.insert(QStringLiteral("SHADOW_CONFIG"), myShadow.toString());
    // The key is left out, not stored empty, when no missing picture is recorded.
    if (!myMissingPicture.isEmpty())
        map.insert(QStringLiteral("MISSING_PICTURE"), myMissingPicture);
    return map;
}
