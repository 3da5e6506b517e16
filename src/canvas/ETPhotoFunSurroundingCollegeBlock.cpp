/*
 * Lays a college block's page on a sheet with room above, below and, except for a spine, on one
 * side, then draws the outline, the spiral and the barcode. pageRect puts the free side where the
 * spiral is bound, and paint relies on that room because the loops stick out of the page.
 * Alignment steers both the placement and the drawing; a page aligned neither top nor bottom is
 * measured but left unpainted.
 */
#include "ETPhotoFunSurroundingCollegeBlock.h"

#include "ETPhotoFunPagePropertiesAbstract.h"
#include "ETPhotoFunSurroundingType.h"
#include "ETSurroundingPictures.h"

#include <QPainter>

ETPhotoFunSurroundingCollegeBlock::ETPhotoFunSurroundingCollegeBlock(const ETProductType& productType,
                                                                     int pageTypes, int alignments, int pageIndex)
    : ETPhotoFunSurrounding(productType, pageTypes, alignments, pageIndex)
{
}

int ETPhotoFunSurroundingCollegeBlock::surroundingType() const
{
    return SURROUNDING_COLLEGEBLOCK;
}

bool ETPhotoFunSurroundingCollegeBlock::isResponsibleFor(const ETPhotoFunPagePropertiesAbstract* properties, int,
                                                         int pageIndex) const
{
    return acceptsPage(properties, pageIndex);
}

QSize ETPhotoFunSurroundingCollegeBlock::size(const ETPhotoFunPagePropertiesAbstract* properties,
                                              int pageCount) const
{
    const QSize page = pageSize(properties, pageCount);
    // A spine has no binding edge of its own to make room for, so it grows only in height, by 100
    // above and 100 below.
    if (properties->type() == SPINE)
        return QSize(page.width(), page.height() + 200);
    return QSize(page.width() + 100, page.height() + 200);
}

QRect ETPhotoFunSurroundingCollegeBlock::pageRect(const ETPhotoFunPagePropertiesAbstract* properties,
                                                  int pageCount) const
{
    const QSize page = pageSize(properties, pageCount);
    // A top page moves right by 100 to free its left side; otherwise the page starts at 0 and the
    // spare width falls on the right. Half of the 140 wide spiral is 70, which fits into that 100.
    return QRect(properties->alignment() == ALIGNTOP ? 100 : 0, 100, page.width(), page.height());
}

QImage ETPhotoFunSurroundingCollegeBlock::spiralStrip(int loops) const
{
    // One strip serves every instance. The ratio must match the lengths used in paint, myLoopGap /
    // myLoopHeight = 30 / 50 = 0.6, to keep the loops' proportions.
    static ETSurroundingPictures::Strip strip;
    return ETSurroundingPictures::strip(strip,
                                        ETSurroundingPictures::decoration(
                                            QStringLiteral("spiralbinding-one-loop-horizontal.png")),
                                        loops, myLoopGapRatio, Qt::Vertical);
}

void ETPhotoFunSurroundingCollegeBlock::paint(QPainter* painter, const ETPhotoFunPagePropertiesAbstract* properties,
                                              int pageCount) const
{
    const bool top = properties->alignment() == ALIGNTOP;
    if (!top && properties->alignment() != ALIGNBOTTOM)
        return;
    const QRect r = pageRect(properties, pageCount);
    const int cx = r.center().x();
    const int cy = r.center().y();
    const int loops = properties->productType().numOfSpirals();
    // 20 loops give 20 * 50 + 19 * 30 = 1570. Without loops the height would be -30, so the size
    // is used only after the count has been tested.
    const QSize spiral(static_cast<int>(mySpiralWidth),
                       static_cast<int>(loops * myLoopHeight + (loops - 1) * myLoopGap));

    useOutlinePen(painter);
    if (top) {
        paintPageBlockEdge(painter, r, false);
    } else {
        // Three lines instead of a rectangle: the right side, where the spiral goes, stays open.
        painter->drawLine(QPoint(r.left(), r.top()), QPoint(r.right(), r.top()));
        painter->drawLine(QPoint(r.left(), r.bottom()), QPoint(r.right(), r.bottom()));
        painter->drawLine(QPoint(r.left(), r.top()), QPoint(r.left(), r.bottom()));
    }
    // Not clipped: half of the spiral lies in the surrounding.
    if (loops > 0) {
        painter->save();
        painter->drawImage(centredRect(QPoint(top ? r.left() : r.right(), cy), spiral), spiralStrip(loops));
        painter->restore();
    }
    // The block's back always carries the barcode, whatever the product says.
    if (!top)
        paintBarcodeDummy(painter, QPoint(cx, r.bottom() - (properties->isBookletBinding() ? 13 : 100)),
                          QSize(330, 121));
}
