/*
 * Strokes an area's frame line as a child of the area's item. updateLook copies colour, width and
 * rectangle from the owner, so it has to run again after any of them changes; paint only checks
 * the flags and clips.
 */
#include "ETGraphicsItemBorder.h"

#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunPage.h"
#include "ETRenderFlags.h"

#include <QPainter>
#include <QPen>

ETGraphicsItemBorder::ETGraphicsItemBorder(QGraphicsItem* parent, ETGraphicsItem* owner)
    : QGraphicsRectItem(parent), myOwner(owner)
{
    setVisible(false);
}

ETPhotoFunArea* ETGraphicsItemBorder::area() const
{
    return myOwner ? myOwner->area() : nullptr;
}

void ETGraphicsItemBorder::updateLook()
{
    ETPhotoFunArea* shown = area();
    if (!shown)
        return;
    QPen pen(shown->borderColor());
    pen.setWidth(shown->borderWidth());
    pen.setJoinStyle(Qt::MiterJoin);
    setPen(pen);
    setBrush(Qt::NoBrush);
    // The pen straddles the rectangle's line. With a border width of 10, grow is 4 and the stroke
    // reaches 5 to each side, from 1 inside the area's edge to 9 outside.
    const qreal grow = shown->borderWidth() / 2.0 - 1.0;
    setRect(myOwner->itemRect().adjusted(-grow, -grow, grow, grow));
    setVisible(!shown->isEmpty() && shown->drawsBorder());
}

void ETGraphicsItemBorder::removeFromScene()
{
    removeItemFromScene(this);
}

void ETGraphicsItemBorder::setItemTransform(const QTransform& transform)
{
    setTransform(transform, false);
}

void ETGraphicsItemBorder::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const int flags = ETRenderFlags::of(painter);
    ETPhotoFunArea* shown = area();
    if (!(flags & ETRenderFlags::Content) || (flags & ETRenderFlags::TextOnly) || !shown || shown->isEmpty())
        return;
    painter->save();
    ETPhotoFunPage* page = shown->position().toFirstBuddyCoordinates().page();
    // clipToBundle maps from the item's parent, which for the border would be the owner rather
    // than the spread. So the owner is passed.
    const auto* ownerItem = dynamic_cast<const QGraphicsItem*>(myOwner);
    clipToBundle(ownerItem ? ownerItem : this, painter, page ? page->buddies() : nullptr,
                 !(flags & ETRenderFlags::WithBleed));
    QGraphicsRectItem::paint(painter, option, widget);
    painter->restore();
}
