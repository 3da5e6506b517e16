/*
 * Fills, sums and compares the plain integer fields of a page geometry; nothing is cached, so
 * totalSize() follows a later change of bleed or usable size.
 */
#include "ETPageGeometry.h"

void ETPageGeometry::setBleed(int top, int bottom, int left, int right)
{
    bleedTop = top;
    bleedBottom = bottom;
    bleedLeft = left;
    bleedRight = right;
}

void ETPageGeometry::setSafety(int top, int bottom, int left, int right)
{
    safetyTop = top;
    safetyBottom = bottom;
    safetyLeft = left;
    safetyRight = right;
}

QSize ETPageGeometry::totalSize() const
{
    // A usable size of 2100 x 2970 with 30 of bleed on each side gives 2160 x 3030; the safety
    // margin lies inside the page and adds nothing.
    return QSize(usableWidth + bleedLeft + bleedRight, usableHeight + bleedTop + bleedBottom);
}

void ETPageGeometry::setUsableSize(const QSize& size)
{
    usableWidth = size.width();
    usableHeight = size.height();
}

bool ETPageGeometry::operator==(const ETPageGeometry& other) const
{
    return bleedTop == other.bleedTop && bleedBottom == other.bleedBottom && bleedLeft == other.bleedLeft
        && bleedRight == other.bleedRight && safetyTop == other.safetyTop && safetyBottom == other.safetyBottom
        && safetyLeft == other.safetyLeft && safetyRight == other.safetyRight && usableWidth == other.usableWidth
        && usableHeight == other.usableHeight && orientation == other.orientation
        && horizontalClamp == other.horizontalClamp;
}
