#pragma once

#include "ETPhotoFunSurrounding.h"

// A college block's page: the spiral along its binding edge (left of a top
// page, right of a bottom page), the page-block edge of a top page, and the
// barcode dummy on a bottom page.
class ETPhotoFunSurroundingCollegeBlock : public ETPhotoFunSurrounding
{
public:
    ETPhotoFunSurroundingCollegeBlock(const ETProductType& productType, int pageTypes, int alignments,
                                      int pageIndex);

    int surroundingType() const override;
    bool isResponsibleFor(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount,
                          int pageIndex) const override;
    QSize size(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const override;
    QRect pageRect(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const override;
    void paint(QPainter* painter, const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const override;

    // The column of loops for a spiral of that many loops (a copy of the
    // strip shared by every college block, made anew when the count changes).
    QImage spiralStrip(int loops) const;

private:
    // Height of one loop along the binding edge, width of the spiral across
    // it, the gap between two loops, and that gap relative to the height of
    // the loop picture.
    double myLoopHeight = 50.0;
    double mySpiralWidth = 140.0;
    double myLoopGap = 30.0;
    double myLoopGapRatio = 0.6;
};
