/*
 * Adds a decoration to the area snapshot. Equality goes by the decoration's pointer, while the
 * name serves only the exported map.
 */
#include "ETMementoClipart.h"

// The flag word is fixed at 0, so the map's IMAGE_FX entry is "0" for a clipart.
ETMementoClipart::ETMementoClipart(ETPhotoFunArea* area, const ETPhotoFunPosition& position, ETPhotoFunPage* page,
                                   int resizable, ETAbstractDecoration* clipart, const QString& clipartName)
    : ETMementoArea(area, position, page, resizable, 0), myClipart(clipart), myClipartName(clipartName)
{
}

bool ETMementoClipart::equals(const ETMemento* other) const
{
    const auto* o = dynamic_cast<const ETMementoClipart*>(other);
    return o && ETMementoArea::equals(other) && myClipart == o->myClipart;
}

QMap<QString, QString> ETMementoClipart::toMap() const
{
    QMap<QString, QString> map = ETMementoArea::toMap();
    map.insert(QStringLiteral("CONTENT"), myClipartName);
    return map;
}
