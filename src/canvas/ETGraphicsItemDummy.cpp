#include "ETGraphicsItemDummy.h"

#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunDummy.h"
#include "ETRenderFlags.h"

#include <QPainter>

ETGraphicsItemDummy::ETGraphicsItemDummy(ETPhotoFunDummy* area, QGraphicsItem* parent)
    : ETGraphicsItemAbstract(area, parent)
{
    setFlag(QGraphicsItem::ItemIsSelectable, false);
}

ETPhotoFunDummy* ETGraphicsItemDummy::dummyArea() const
{
    return dynamic_cast<ETPhotoFunDummy*>(area());
}

void ETGraphicsItemDummy::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const int flags = ETRenderFlags::of(painter);
    if (!paintsPictures(flags))
        return;
    const QRectF r = boundingRect();
    painter->save();
    if (dummyArea()) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        clipToOwnBundle(painter, flags);
        painter->fillRect(r, Qt::white);
        painter->restore();
    }
    // The outline goes over the box and outside the clip, so that all four
    // sides show; a cosmetic pen without antialiasing keeps it one sharp
    // device pixel wide at any zoom.
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen outline(painter->pen().color());
    outline.setCosmetic(true);
    painter->setPen(outline);
    painter->setBrush(Qt::NoBrush);
    // The right and bottom lines stay inside the item's rectangle.
    painter->drawRect(r.adjusted(0, 0, -1, -1));
    painter->restore();
}
