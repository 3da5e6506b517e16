#pragma once

#include "ETPhotoFunSurroundingBook.h"

// A book of photo-paper pages: measured and drawn like a book, but its pages
// lie flat, so there is no binding shadow, only a line along the fold.
class ETPhotoFunSurroundingPhotoPaperBook : public ETPhotoFunSurroundingBook
{
public:
    ETPhotoFunSurroundingPhotoPaperBook(const ETProductType& productType, int pageTypes, int alignments,
                                        int pageIndex);

    int surroundingType() const override;
    void paint(QPainter* painter, const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const override;
};
