/*
 * Draws a book whose pages lie flat by reusing the inherited book drawing. The constructor hands
 * its arguments on unchanged, and no state is added here, so whatever paintBook needs has to come
 * from the base class.
 */
#include "ETPhotoFunSurroundingPhotoPaperBook.h"

#include "ETPhotoFunSurroundingType.h"

ETPhotoFunSurroundingPhotoPaperBook::ETPhotoFunSurroundingPhotoPaperBook(const ETProductType& productType,
                                                                         int pageTypes, int alignments,
                                                                         int pageIndex)
    : ETPhotoFunSurroundingBook(productType, pageTypes, alignments, pageIndex)
{
}

int ETPhotoFunSurroundingPhotoPaperBook::surroundingType() const
{
    return SURROUNDING_PHOTOPAPERBOOK;
}

void ETPhotoFunSurroundingPhotoPaperBook::paint(QPainter* painter, const ETPhotoFunPagePropertiesAbstract* properties,
                                                int pageCount) const
{
    // The last argument is the only thing this class adds to the drawing: true asks for the flat
    // pages.
    paintBook(painter, properties, pageCount, true);
}
