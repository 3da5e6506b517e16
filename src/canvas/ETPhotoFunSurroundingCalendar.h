#pragma once

#include "ETPhotoFunSurrounding.h"

// A wall calendar's page: the page outline and, along the binding edge (the
// lower edge of a top page, the upper edge of a bottom page), the spiral,
// the hanging hook and the hanging hole, each clipped to the page so that a
// top and a bottom page shown together complete each other at the seam.
class ETPhotoFunSurroundingCalendar : public ETPhotoFunSurrounding
{
public:
    ETPhotoFunSurroundingCalendar(const ETProductType& productType, int pageTypes, int alignments, int pageIndex);

    int surroundingType() const override;
    bool isResponsibleFor(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount,
                          int pageIndex) const override;
    QSize size(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const override;
    QRect pageRect(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const override;
    void paint(QPainter* painter, const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const override;

    // The row of loops for a spiral of that many loops (a copy of the strip
    // shared by every calendar, made anew when the count changes).
    QImage spiralStrip(int loops) const;

private:
    // Height of the spiral across the binding edge, width of one loop along
    // it, the gap between two loops, and that gap relative to the width of
    // the loop picture.
    double mySpiralHeight = 150.0;
    double myLoopWidth = 30.0;
    double myLoopGap = 54.6;
    double myLoopGapRatio = 1.82;
};
