#pragma once

#include <QImage>
#include <QRect>

class ETPhotoFunSurrounding;
class ETProductType;

// What the product-type configuration asks of the canvas's surrounding
// factory: a surrounding of a product family (1 book, 2 gift, 4 border,
// 8 calendar, 16 frame, 32 college block, 64 photo-paper book) for a product
// type, the page types and alignments it serves, its rectangle (tenths of a
// millimetre), whether it is painted over the page, its picture, and the page
// count and page index it is limited to (-1: any). The canvas installs its
// factory; until one is installed no surrounding is made.
class ETSurroundingMaker
{
public:
    virtual ~ETSurroundingMaker();

    // A new surrounding owned by the caller, or null for a family that is
    // not built.
    virtual ETPhotoFunSurrounding* createSurrounding(int family, const ETProductType& type, int pageTypes,
                                                     int alignments, const QRect& rect, bool paintOnTop,
                                                     const QImage& picture, int numOfPages, int pageNr) const = 0;

    // The installed factory, or one that makes no surrounding.
    static ETSurroundingMaker* instance();
    // Installs the factory (not owned; it must outlive its use); null
    // restores the empty one. May be called from any thread.
    static void install(ETSurroundingMaker* maker);
};
