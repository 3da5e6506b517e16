/*
 * Declares a surrounding that gives its own type, responsibility, size, page rectangle and
 * painting through the base class's interface. A caller measures the sheet with size, places the
 * page in it with pageRect and then draws with paint.
 */
#pragma once

#include "ETPhotoFunSurrounding.h"

// A plain black outline of the page; it adds nothing around it.
class ETPhotoFunSurroundingBorder : public ETPhotoFunSurrounding
{
public:
    ETPhotoFunSurroundingBorder(const ETProductType& productType, int pageTypes, int alignments, int pageIndex);

    int surroundingType() const override;
    bool isResponsibleFor(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount,
                          int pageIndex) const override;
    QSize size(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const override;
    QRect pageRect(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const override;
    void paint(QPainter* painter, const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const override;
};
