/*
 * Gives canvas items their shared way out of a scene and the clipping to a spread. The clip is
 * built in the bundle's coordinates and then mapped into the item's own, so the item's parent must
 * use bundle coordinates.
 */
#include "ETGraphicsItem.h"

#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunPage.h"
#include "ETQualityTypeManager.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>

namespace {

// Page types that show no content: empty page, calendar back, hole page back side.
constexpr int ContentlessPages = 0x2220;

} // namespace

ETGraphicsItem::~ETGraphicsItem() = default;

void ETGraphicsItem::removeItemFromScene(QGraphicsItem* item)
{
    if (!item || !item->scene())
        return;
    // After removeItem the scene no longer owns the item; the caller does.
    item->scene()->removeItem(item);
    item->setParentItem(nullptr);
}

void ETGraphicsItem::clipToBundle(const QGraphicsItem* item, QPainter* painter, const ETFotoBookPageBundle* bundle,
                                  bool withoutBleed) const
{
    if (!item || !painter || !bundle)
        return;
    QRectF r(QPointF(0, 0), QSizeF(bundle->size()));
    if (!withoutBleed)
        r = QRectF(QPointF(-bundle->bleedOffset()), QSizeF(bundle->fullSize()));
    const bool horizontal = bundle->isHorizontal();
    ETPhotoFunPage* first = bundle->firstPage();
    // Moving only this edge also drops the bleed on that side. With a bleed of 30 and the first
    // content page at 2100, left goes from -30 to 2100 and right stays.
    if (first && (first->type() & ContentlessPages)) {
        const QPoint start = bundle->pageOffset(bundle->firstContentPage());
        if (horizontal)
            r.setLeft(start.x());
        else
            r.setTop(start.y());
    }
    ETPhotoFunPage* last = bundle->lastPage();
    if (last && (last->type() & ContentlessPages)) {
        const QPoint end = bundle->pageOffset(last);
        if (horizontal)
            r.setRight(end.x());
        else
            r.setBottom(end.y());
    }
    // The corners are mapped singly because a rotated item sees the bundle as a tilted quadrangle.
    const QList<QPointF> corners{r.topLeft(), r.bottomLeft(), r.bottomRight(), r.topRight()};
    QPainterPath path;
    for (int i = 0; i < corners.size(); ++i) {
        const QPointF mapped = item->mapFromParent(corners.at(i));
        if (i == 0)
            path.moveTo(mapped);
        else
            path.lineTo(mapped);
    }
    path.closeSubpath();
    // The clip narrows the one already set and lasts until the caller restores the painter.
    painter->setClipPath(path, Qt::IntersectClip);
}

QPixmap ETGraphicsItem::qualityWarningPixmap(int height) const
{
    return ETQualityTypeManager::instance()->warningPixmap(height);
}
