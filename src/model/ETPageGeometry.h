#pragma once

#include <QSize>

// Size of one page of a product and the extra picture area around it, in
// tenths of a millimetre, as the product-type configuration computes it for
// a page type, an alignment and a page count. The bleed is printed but cut
// off; the safety margin is the strip inside the page that content should
// keep clear of.
class ETPageGeometry
{
public:
    ETPageGeometry() = default;

    void setBleed(int top, int bottom, int left, int right);
    void setSafety(int top, int bottom, int left, int right);

    // The page with its bleed: usable width plus left and right bleed, usable
    // height plus top and bottom bleed.
    QSize totalSize() const;
    QSize usableSize() const { return QSize(usableWidth, usableHeight); }
    void setUsableSize(const QSize& size);

    bool operator==(const ETPageGeometry& other) const;
    bool operator!=(const ETPageGeometry& other) const { return !(*this == other); }

    int bleedTop = 0;
    int bleedBottom = 0;
    int bleedLeft = 0;
    int bleedRight = 0;
    int safetyTop = 0;
    int safetyBottom = 0;
    int safetyLeft = 0;
    int safetyRight = 0;
    int usableWidth = 0;
    int usableHeight = 0;
    // Orientation bits of the product type (1 portrait, 2 landscape, ...).
    int orientation = 0;
    // Horizontal clamp of normal pages and extra hole pages; 0 elsewhere.
    int horizontalClamp = 0;
};
