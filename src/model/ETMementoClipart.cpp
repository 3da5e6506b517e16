#include "ETMementoClipart.h"

#include "ETAbstractDecoration.h"

ETMementoClipart::ETMementoClipart(ETPhotoFunArea* area, const ETPhotoFunPosition& position, ETPhotoFunPage* page,
                                   int resizable, ETAbstractDecoration* clipart)
    : ETMementoArea(area, position, page, resizable, 0), myClipart(clipart)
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
    map.insert(QStringLiteral("CONTENT"), myClipart ? myClipart->uniqueName() : QString());
    return map;
}
