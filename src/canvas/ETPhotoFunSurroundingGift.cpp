/*
 * Shows a page inside a product picture by stretching the picture until the rectangle reserved for
 * the page has the page's own proportions. geometry does this calculation for size, pageRect and
 * painting alike, so the three agree with each other. Both paint methods end in paintPicture, one
 * with the picture as given, the other with a recoloured copy. Those copies are kept per colour in
 * the object, behind a mutex.
 */
#include "ETPhotoFunSurroundingGift.h"

#include "ETPhotoFunSurroundingType.h"

#include "ETPhotoFunPage.h"

#include <QPainter>

#include <algorithm>

ETPhotoFunSurroundingGift::ETPhotoFunSurroundingGift(const ETProductType& productType, int pageTypes,
                                                     int alignments, const QRect& pageRectInImage, bool paintOnTop,
                                                     const QImage& image, int pageIndex)
    : ETPhotoFunSurrounding(productType, pageTypes, alignments, pageIndex)
    , myImage(image)
    , myPaintOnTop(paintOnTop)
    , myPageRectInImage(pageRectInImage)
{
}

int ETPhotoFunSurroundingGift::surroundingType() const
{
    return SURROUNDING_GIFT;
}

bool ETPhotoFunSurroundingGift::isResponsibleFor(const ETPhotoFunPagePropertiesAbstract* properties, int,
                                                 int pageIndex) const
{
    return acceptsPage(properties, pageIndex);
}

// First the picture is stretched in width only, then scaled as a whole to the page's width. A page
// of 1000 by 500 and a 200 by 200 rectangle at (100, 50) in a 400 by 300 picture give stretch 2,
// sw 400 and scale 2.5. The sheet is then 2000 by 750, with the page at (500, 125), 1000 by 500.
ETPhotoFunSurroundingGift::Geometry ETPhotoFunSurroundingGift::geometry(
    const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const
{
    const QSize page = pageSize(properties, pageCount);
    const int w = page.width();
    const int h = page.height();
    if (w == 0)
        return {QSize(0, 0), QRect(0, 0, 0, 0), false};
    // Without a picture, a rectangle in it or a page height the proportions
    // are undefined: the page stands alone.
    const Geometry alone {page, QRect(QPoint(0, 0), page), false};
    const int rw = myPageRectInImage.width();
    const int rh = myPageRectInImage.height();
    // Has to stand before the divisions by h and rh below.
    if (h == 0 || myImage.isNull() || rw <= 0 || rh <= 0)
        return alone;
    const double ratio = static_cast<double>(w) / h;
    const double stretch = ratio / (static_cast<double>(rw) / rh);
    const int sw = static_cast<int>(stretch * rw);
    // A very narrow result such as 0.5 is cut to 0, and the next line divides by it.
    if (sw == 0)
        return alone;
    // Taken from the shortened sw, so the rectangle's width comes back to that of the page; its
    // height can differ slightly from h. For a 100 by 300 page and a 100 by 200 rectangle sw is
    // 66, and the height becomes 303.
    const double scale = static_cast<double>(w) / sw;
    Geometry result;
    result.size = QSize(static_cast<int>(scale * static_cast<int>(stretch * myImage.width())),
                        static_cast<int>(scale * myImage.height()));
    result.pageRect = QRect(static_cast<int>(scale * static_cast<int>(stretch * myPageRectInImage.x())),
                            static_cast<int>(scale * myPageRectInImage.y()), static_cast<int>(sw * scale),
                            static_cast<int>(scale * rh));
    result.withImage = true;
    return result;
}

QSize ETPhotoFunSurroundingGift::size(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const
{
    return geometry(properties, pageCount).size;
}

QRect ETPhotoFunSurroundingGift::pageRect(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const
{
    return geometry(properties, pageCount).pageRect;
}

QPoint ETPhotoFunSurroundingGift::pageOffset(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const
{
    return pageRect(properties, pageCount).topLeft();
}

void ETPhotoFunSurroundingGift::paint(QPainter* painter, const ETPhotoFunPagePropertiesAbstract* properties,
                                      int pageCount) const
{
    paintPicture(painter, properties, pageCount, myImage);
}

void ETPhotoFunSurroundingGift::paintInVariantColour(QPainter* painter, const ETPhotoFunPage* page,
                                                     const QColor& colour) const
{
    // Tested here because the next statement dereferences page.
    if (!painter || !page)
        return;
    paintPicture(painter, &page->properties(), pageCountOf(page),
                 colour.isValid() && !myImage.isNull() ? pictureInColour(colour) : myImage);
}

void ETPhotoFunSurroundingGift::paintPicture(QPainter* painter, const ETPhotoFunPagePropertiesAbstract* properties,
                                             int pageCount, const QImage& picture) const
{
    const Geometry g = geometry(properties, pageCount);
    // An empty page ends here, before the painter's settings are touched.
    if (g.size.width() == 0 || g.size.height() == 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The picture fills the whole sheet. geometry reads myImage, so a picture passed in must have
    // the same proportions; the recoloured copy keeps the size.
    const QRect whole(QPoint(0, 0), g.size);
    if (g.withImage)
        painter->drawImage(whole, picture, picture.rect());
    useOutlinePen(painter);
    painter->drawRects(&whole, 1);
}

QImage ETPhotoFunSurroundingGift::pictureInColour(const QColor& colour) const
{
    // Held during the recolouring as well, so a second request for the same colour waits and then
    // finds the finished picture.
    const std::scoped_lock lock(myColouredMutex);
    // rgb() leaves out the alpha, so colours that differ only in alpha share an entry; the blend
    // does not use the variant's alpha either.
    const QRgb key = colour.rgb();
    if (const auto found = myColoured.constFind(key); found != myColoured.constEnd())
        return found.value();
    // The product pictures are grey but for the part that comes in variants
    // (a mug's inside), drawn in a strong colour: pixels of a saturation from
    // 64 on blend their grey into the variant's colour, fully from 128 on,
    // so that the part's smoothed edge stays smooth.
    QImage coloured = myImage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < coloured.height(); ++y) {
        // The conversion to ARGB32 makes one pixel exactly one QRgb, which this cast needs.
        // scanLine detaches the copy, so writing to it leaves myImage unchanged.
        auto* line = reinterpret_cast<QRgb*>(coloured.scanLine(y));
        for (int x = 0; x < coloured.width(); ++x) {
            const QRgb pixel = line[x];
            const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
            const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
            // Runs from 0 for grey to 255, and the test for black avoids dividing by zero. A pixel
            // (200, 100, 100) gives 100 * 255 / 200 = 127.
            const int saturation = high == 0 ? 0 : (high - low) * 255 / high;
            if (saturation < 64)
                continue;
            // Saturation 127 gives weight 252, so that pixel's grey of 134 adds only 3 parts in
            // 255. At 64 the weight is 0 and the pixel turns into its plain grey.
            const int weight = std::min(255, (saturation - 64) * 4);
            const int grey = qGray(pixel);
            const auto blend = [grey, weight](int target) { return (grey * (255 - weight) + target * weight) / 255; };
            // The pixel's own alpha is kept, so transparent parts of the picture stay transparent.
            line[x] = qRgba(blend(colour.red()), blend(colour.green()), blend(colour.blue()), qAlpha(pixel));
        }
    }
    myColoured.insert(key, coloured);
    return coloured;
}
