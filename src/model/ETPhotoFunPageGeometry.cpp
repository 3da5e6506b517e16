/*
 * Holds the measures of one page and adds them up: the full size is the usable size widened by the
 * bleed on every side, while the safety margin lies inside and enters no sum.
 */
#include "ETPhotoFunPageGeometry.h"

ETPhotoFunPageGeometry::ETPhotoFunPageGeometry(const QSize& usablePrintSize, const ETPhotoFunMargins& bleed,
                                               const ETPhotoFunMargins& safetyMargin, int orientation,
                                               int horizontalClamp)
    : bleed(bleed), safetyMargin(safetyMargin), usablePrintSize(usablePrintSize), orientation(orientation),
      horizontalClamp(horizontalClamp)
{
}

void ETPhotoFunPageGeometry::setBleed(int top, int bottom, int left, int right)
{
    // Margins are listed top, bottom, left, right here, unlike QMargins, which takes left, top,
    // right, bottom.
    bleed = {top, bottom, left, right};
}

void ETPhotoFunPageGeometry::setSafety(int top, int bottom, int left, int right)
{
    safetyMargin = {top, bottom, left, right};
}

QSize ETPhotoFunPageGeometry::fullSize() const
{
    return QSize(bleed.left + usablePrintSize.width() + bleed.right,
                 bleed.top + usablePrintSize.height() + bleed.bottom);
}

QPoint ETPhotoFunPageGeometry::bleedOffset() const
{
    return QPoint(bleed.left, bleed.top);
}
