#pragma once

#include "ETSurroundingMaker.h"

#include <QImage>
#include <QRect>

class ETPhotoFunSurrounding;
class ETProductType;

// Makes the surroundings that the product-type configuration lists, one per
// entry of its "surroundings", by kind (ETPhotoFunSurroundingType). The
// program installs it as the configuration's surrounding maker before the
// catalogue is first read.
class ETPhotoFunSurroundingFactory : public ETSurroundingMaker
{
public:
    static ETPhotoFunSurroundingFactory* instance();

    // A new surrounding owned by the caller: 1 book, 2 gift (the only one
    // that takes the page rectangle in its picture, paintOnTop and the
    // picture), 4 border, 8 calendar, 16 frame (only the product type),
    // 32 college block, 64 photo-paper book; null for any other kind.
    ETPhotoFunSurrounding* createSurrounding(int kind, const ETProductType& productType, const int& pageTypes,
                                             const int& alignments, const QRect& giftPageRect, const bool& paintOnTop,
                                             const QImage& giftImage, int pageIndex) const;
    // The same, for the configuration reader; the page count an entry names
    // plays no part.
    ETPhotoFunSurrounding* createSurrounding(int family, const ETProductType& type, int pageTypes, int alignments,
                                             const QRect& rect, bool paintOnTop, const QImage& picture,
                                             int numOfPages, int pageNr) const override;
};
