/*
 * Turns a kind number into a newly allocated surrounding and hands it over as a plain pointer that
 * the caller must delete. Two overloads lead to the same switch: the longer one implements the
 * maker interface, drops the page count and forwards to the shorter. Nothing is remembered between
 * calls, so the single shared instance carries no state.
 */
#include "ETPhotoFunSurroundingFactory.h"

#include "ETPhotoFunSurroundingBook.h"
#include "ETPhotoFunSurroundingBorder.h"
#include "ETPhotoFunSurroundingCalendar.h"
#include "ETPhotoFunSurroundingCollegeBlock.h"
#include "ETPhotoFunSurroundingFrame.h"
#include "ETPhotoFunSurroundingGift.h"
#include "ETPhotoFunSurroundingPhotoPaperBook.h"
#include "ETPhotoFunSurroundingType.h"

ETPhotoFunSurroundingFactory* ETPhotoFunSurroundingFactory::instance()
{
    // Built on the first call and kept until the program ends; callers must not delete it.
    static ETPhotoFunSurroundingFactory factory;
    return &factory;
}

ETPhotoFunSurrounding* ETPhotoFunSurroundingFactory::createSurrounding(int kind, const ETProductType& productType,
                                                                       const int& pageTypes, const int& alignments,
                                                                       const QRect& giftPageRect,
                                                                       const bool& paintOnTop,
                                                                       const QImage& giftImage, int pageIndex) const
{
    // Kinds are compared whole, not as bit flags: 5, which is 1 and 4 together, matches no case
    // and gives null, so the result has to be tested.
    switch (kind) {
    case SURROUNDING_BOOK: return new ETPhotoFunSurroundingBook(productType, pageTypes, alignments, pageIndex);
    case SURROUNDING_GIFT:
        return new ETPhotoFunSurroundingGift(productType, pageTypes, alignments, giftPageRect, paintOnTop, giftImage,
                                             pageIndex);
    case SURROUNDING_BORDER: return new ETPhotoFunSurroundingBorder(productType, pageTypes, alignments, pageIndex);
    case SURROUNDING_CALENDAR:
        return new ETPhotoFunSurroundingCalendar(productType, pageTypes, alignments, pageIndex);
    // Page types, alignments and page index are dropped here, as a frame does not choose among
    // pages.
    case SURROUNDING_FRAME: return new ETPhotoFunSurroundingFrame(productType);
    case SURROUNDING_COLLEGEBLOCK:
        return new ETPhotoFunSurroundingCollegeBlock(productType, pageTypes, alignments, pageIndex);
    case SURROUNDING_PHOTOPAPERBOOK:
        return new ETPhotoFunSurroundingPhotoPaperBook(productType, pageTypes, alignments, pageIndex);
    default: return nullptr;
    }
}

ETPhotoFunSurrounding* ETPhotoFunSurroundingFactory::createSurrounding(int family, const ETProductType& type,
                                                                       int pageTypes, int alignments,
                                                                       const QRect& rect, bool paintOnTop,
                                                                       const QImage& picture, int,
                                                                       int pageNr) const
{
    // Eight arguments select the overload above; passing the page count on as a ninth would make
    // this method call itself without end.
    return createSurrounding(family, type, pageTypes, alignments, rect, paintOnTop, picture, pageNr);
}
