#pragma once

#include "ETPhotoFunMargins.h"

#include <QPoint>
#include <QSize>

// The printable geometry of one page, in tenths of a millimetre, as the
// product-type configuration computes it for a page type, an alignment and a
// page count. The bleed is printed but cut off; the safety margin is the strip
// inside the page that content should keep clear of.
class ETPhotoFunPageGeometry
{
public:
    ETPhotoFunPageGeometry() = default;
    ETPhotoFunPageGeometry(const QSize& usablePrintSize, const ETPhotoFunMargins& bleed,
                           const ETPhotoFunMargins& safetyMargin, int orientation, int horizontalClamp);

    void setBleed(int top, int bottom, int left, int right);
    void setSafety(int top, int bottom, int left, int right);
    void setUsableSize(const QSize& size) { usablePrintSize = size; }
    QSize usableSize() const { return usablePrintSize; }

    // The page including its bleed.
    QSize fullSize() const;
    // Where the trimmed page starts inside the page with bleed.
    QPoint bleedOffset() const;

    bool operator==(const ETPhotoFunPageGeometry& other) const = default;

    ETPhotoFunMargins bleed;
    ETPhotoFunMargins safetyMargin;
    QSize usablePrintSize{-1, -1};
    // Orientation bits of the product type (1 portrait, 2 landscape, ...).
    int orientation = 0;
    // Horizontal clamp of normal pages and extra hole pages; 0 elsewhere.
    int horizontalClamp = 0;
};
