/*
 * Lays a calendar page on a sheet larger than itself and draws its outline, then the hook, spiral
 * and hole over one horizontal edge. size and pageRect both start from the base's pageSize and
 * must be changed together, because paint takes its coordinates from pageRect and expects the
 * sheet to hold them. The pictures go down in a fixed order, so a later one covers an earlier one
 * where they meet.
 */
#include "ETPhotoFunSurroundingCalendar.h"

#include "ETPhotoFunPagePropertiesAbstract.h"
#include "ETPhotoFunSurroundingType.h"
#include "ETSurroundingPictures.h"

#include <QPainter>

ETPhotoFunSurroundingCalendar::ETPhotoFunSurroundingCalendar(const ETProductType& productType, int pageTypes,
                                                             int alignments, int pageIndex)
    : ETPhotoFunSurrounding(productType, pageTypes, alignments, pageIndex)
{
}

int ETPhotoFunSurroundingCalendar::surroundingType() const
{
    return SURROUNDING_CALENDAR;
}

bool ETPhotoFunSurroundingCalendar::isResponsibleFor(const ETPhotoFunPagePropertiesAbstract* properties, int,
                                                     int pageIndex) const
{
    return acceptsPage(properties, pageIndex);
}

QSize ETPhotoFunSurroundingCalendar::size(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const
{
    // A page of 1000 by 700 gets a sheet of 1200 by 800; pageRect decides where the extra room
    // lies.
    return pageSize(properties, pageCount) + QSize(200, 100);
}

QRect ETPhotoFunSurroundingCalendar::pageRect(const ETPhotoFunPagePropertiesAbstract* properties,
                                              int pageCount) const
{
    const QSize page = pageSize(properties, pageCount);
    // A top page has its spare 100 above and ends flush with the sheet's lower edge; a bottom page
    // starts flush at the upper edge. Stacked, the two sheets therefore join at the binding
    // without a gap.
    switch (properties->alignment()) {
    case ALIGNTOP: return QRect(QPoint(100, 100), page);
    case ALIGNBOTTOM: return QRect(QPoint(100, 0), page);
    default: return QRect(QPoint(50, 50), page);
    }
}

QImage ETPhotoFunSurroundingCalendar::spiralStrip(int loops) const
{
    // Static, so the strip outlives this object. The ratio passed on must equal myLoopGap /
    // myLoopWidth (54.6 / 30 = 1.82), or the loops come out distorted when paint fits the strip
    // into its rectangle.
    static ETSurroundingPictures::Strip strip;
    return ETSurroundingPictures::strip(strip,
                                        ETSurroundingPictures::decoration(
                                            QStringLiteral("spiralbinding-one-loop-vertical.png")),
                                        loops, myLoopGapRatio, Qt::Horizontal);
}

void ETPhotoFunSurroundingCalendar::paint(QPainter* painter, const ETPhotoFunPagePropertiesAbstract* properties,
                                          int pageCount) const
{
    const bool top = properties->alignment() == ALIGNTOP;
    if (!top && properties->alignment() != ALIGNBOTTOM)
        return;
    const ETProductType type = properties->productType();
    // Only hanging calendars (simplex or duplex binding) have a binding edge.
    const int binding = type.binding();
    // Tested before any drawing, so another binding gets no outline either.
    if (binding != 16 && binding != 32)
        return;
    const QRect r = pageRect(properties, pageCount);
    const int cx = r.center().x();
    // QRect::bottom() is the last row inside the page: at y 100 and 700 high it is 799, not 800.
    const int edgeY = top ? r.bottom() : r.top();
    const int otherY = top ? r.top() : r.bottom();

    useOutlinePen(painter);
    painter->drawRects(&r, 1);
    if (type.hasHook()) {
        painter->save();
        // ReplaceClip drops a clip the caller had set, and restore brings it back. The picture is
        // centred on the edge, so about half of its 180 stays visible.
        painter->setClipRect(r, Qt::ReplaceClip);
        painter->drawImage(QRectF(cx - 100, edgeY - 90, 200, 180),
                           ETSurroundingPictures::decoration(QStringLiteral("20mm-hook-alpha.png")));
        painter->restore();
    }
    const int loops = type.numOfSpirals();
    if (loops > 0) {
        // There is one gap fewer than loops: 10 loops take 300 + 9 * 54.6 = 791.4, cut to 791.
        // With no loops the sum would be negative, hence the test above.
        const QSize spiral(static_cast<int>(loops * myLoopWidth + (loops - 1) * myLoopGap),
                           static_cast<int>(mySpiralHeight));
        painter->save();
        painter->setClipRect(r, Qt::ReplaceClip);
        painter->drawImage(centredRect(QPoint(cx, edgeY), spiral), spiralStrip(loops));
        painter->restore();
    }
    if (type.hasHole()) {
        // Printed on both sides, the calendar hangs by the edge opposite the binding.
        const bool opposite = !type.isSingleSided() && !type.hasOnlyOnePage();
        const int py = opposite ? otherY : edgeY;
        painter->save();
        painter->setClipRect(r, Qt::ReplaceClip);
        // The picture reaches from 90 above the edge to 150 below it, so clipping leaves a longer
        // piece on an upper edge than on a lower one.
        painter->drawImage(QRectF(cx - 30, py - 90, 60, 240),
                           ETSurroundingPictures::decoration(QStringLiteral("6mm-hole-alpha.png")));
        painter->restore();
    }
}
