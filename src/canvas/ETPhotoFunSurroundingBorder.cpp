/*
 * Draws a plain outline just inside the page and adds no margin. The canvas is therefore the page
 * itself: size returns the page size, pageRect starts at the origin, and paint traces the same
 * area. Which pages qualify is left to acceptsPage, which gets the properties and list index but
 * not the page count.
 */
#include "ETPhotoFunSurroundingBorder.h"

#include "ETPhotoFunSurroundingType.h"

#include <QPainter>

ETPhotoFunSurroundingBorder::ETPhotoFunSurroundingBorder(const ETProductType& productType, int pageTypes,
                                                         int alignments, int pageIndex)
    : ETPhotoFunSurrounding(productType, pageTypes, alignments, pageIndex)
{
}

int ETPhotoFunSurroundingBorder::surroundingType() const
{
    return SURROUNDING_BORDER;
}

bool ETPhotoFunSurroundingBorder::isResponsibleFor(const ETPhotoFunPagePropertiesAbstract* properties, int,
                                                   int pageIndex) const
{
    return acceptsPage(properties, pageIndex);
}

QSize ETPhotoFunSurroundingBorder::size(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const
{
    return pageSize(properties, pageCount);
}

QRect ETPhotoFunSurroundingBorder::pageRect(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const
{
    // Has to stay equal to size, or the page would no longer fill its canvas.
    return QRect(QPoint(0, 0), pageSize(properties, pageCount));
}

void ETPhotoFunSurroundingBorder::paint(QPainter* painter, const ETPhotoFunPagePropertiesAbstract* properties,
                                        int pageCount) const
{
    const QSize page = pageSize(properties, pageCount);
    painter->setRenderHint(QPainter::Antialiasing, true);
    useOutlinePen(painter);
    // One less on each side keeps the far lines on the page: at width 100 the right line runs at x
    // 99.
    const QRect outline(0, 0, page.width() - 1, page.height() - 1);
    painter->drawRects(&outline, 1);
}
