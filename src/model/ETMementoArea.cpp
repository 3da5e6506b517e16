/*
 * Holds the area values that undo compares and turns them into text for the layout export. Derived
 * snapshots call both equals and toMap first and then add their own part.
 */
#include "ETMementoArea.h"

ETMementoArea::ETMementoArea(ETPhotoFunArea* area, const ETPhotoFunPosition& position, ETPhotoFunPage* page,
                             int resizable, int flags)
    : myArea(area), myPage(page), myResizable(resizable), myPosition(position), myFlags(flags)
{
}

bool ETMementoArea::equals(const ETMemento* other) const
{
    // Null and snapshots of other kinds give a null cast and so compare unequal.
    const auto* o = dynamic_cast<const ETMementoArea*>(other);
    return o && myPosition == o->myPosition && myResizable == o->myResizable && myFlags == o->myFlags
        && myBorderColor == o->myBorderColor && myBorderWidth == o->myBorderWidth;
}

QMap<QString, QString> ETMementoArea::toMap() const
{
    const QRect rect = myPosition.rect();
    // The centre is taken in the first buddy's coordinates, while the width and height come from
    // the position's own rectangle.
    const QPoint centre = myPosition.toFirstBuddyCoordinates().rect().center();
    QMap<QString, QString> map;
    map.insert(QStringLiteral("ROTATION"), QString::number(myPosition.rotation()));
    map.insert(QStringLiteral("CENTER_X"), QString::number(centre.x()));
    map.insert(QStringLiteral("CENTER_Y"), QString::number(centre.y()));
    // QRect's right edge is left + width - 1, so the 1 is added back: left 10 and right 109 give
    // 100.
    map.insert(QStringLiteral("WIDTH"), QString::number(rect.right() - rect.left() + 1));
    map.insert(QStringLiteral("HEIGHT"), QString::number(rect.bottom() - rect.top() + 1));
    map.insert(QStringLiteral("BORDER"), QString::number(myBorderWidth));
    map.insert(QStringLiteral("BORDER_COLOR"), myBorderColor.name());
    map.insert(QStringLiteral("IMAGE_FX"), QString::number(myFlags));
    map.insert(QStringLiteral("RESIZABLE"), QString::number(myResizable));
    return map;
}
