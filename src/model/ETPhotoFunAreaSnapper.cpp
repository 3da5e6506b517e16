/*
 * Pulls the edges of an area to a fixed distance inside or outside its spread when they lie close
 * to the spread's border. snapToEdges() works in the coordinates of the first page, turns the
 * rectangle with quarterTurn(), adjusts each edge by itself, then turns the result back and
 * converts it to the coordinates the area had.
 */
#include "ETPhotoFunAreaSnapper.h"

#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunPage.h"

QRect ETPhotoFunAreaSnapper::quarterTurn(const QRect& rect, int degrees)
{
    // Brings a negative angle into 0 to 359: -90 becomes 270, which is three turns. Each turn
    // swaps width and height.
    int n = degrees;
    if (degrees < 360)
        n = degrees + 360 * ((359 - degrees) / 360);
    QRect result = rect;
    while (n > 0) {
        const QPoint c = result.center();
        const int w = result.width();
        const int h = result.height();
        n -= 90;
        result = QRect(c.x() - h / 2, c.y() - w / 2, h, w);
    }
    return result;
}

void ETPhotoFunAreaSnapper::snapToEdges(ETPhotoFunArea* area, int margin) const
{
    if (!area)
        return;
    const ETPhotoFunPosition p = area->position().toFirstBuddyCoordinates();
    if (p.rotation() % 90 != 0)
        return;
    ETFotoBookPageBundle* bundle = p.page() ? p.page()->buddies() : nullptr;
    if (!bundle)
        return;
    QRect r = quarterTurn(p.rect(), p.rotation()).normalized();
    const QSize spread = bundle->size();
    const QRect inner(QPoint(margin, margin), QSize(spread.width() - 2 * margin, spread.height() - 2 * margin));
    const QRect outer(QPoint(-margin, -margin), QSize(spread.width() + 2 * margin, spread.height() + 2 * margin));
    const bool isPhoto = area->isImage();
    const QRect& target = isPhoto ? outer : inner;
    // With margin 10 and a left edge at 5, a photo goes to -10 and another area to 10. The
    // opposite edge stays, so the area changes its size; an edge exactly on a limit is left alone.
    if (outer.left() < r.left() && r.left() < inner.left())
        r.setLeft(target.left());
    if (inner.right() < r.right() && r.right() < outer.right())
        r.setRight(target.right());
    if (outer.top() < r.top() && r.top() < inner.top())
        r.setTop(target.top());
    if (inner.bottom() < r.bottom() && r.bottom() < outer.bottom())
        r.setBottom(target.bottom());
    // Turning there and back moves a rectangle by the rounding of its centre:
    // an area none of whose edges lies in the band stays exactly where it is.
    if (r == quarterTurn(p.rect(), p.rotation()).normalized())
        return;
    const QRect turnedBack = quarterTurn(r, -p.rotation());
    const ETPhotoFunPosition snapped =
        ETPhotoFunPosition(bundle->firstPage(), turnedBack, p.rotation(), p.zPosition())
            .toBuddyCoordinatesOf(area->position());
    area->setPosition(snapped, QSize(-1, -1));
    area->refitContent();
}
