#pragma once

#include "ETPhotoFunSurrounding.h"

#include <QColor>
#include <QHash>
#include <QImage>

#include <mutex>

// A gift shown on a picture of the product (a mug, a mouse pad): the picture
// is stretched horizontally until its page rectangle has the page's
// proportions, then scaled until that rectangle is exactly as wide as the
// page. Without a picture or a usable rectangle the page stands alone with
// its outline.
class ETPhotoFunSurroundingGift : public ETPhotoFunSurrounding
{
public:
    ETPhotoFunSurroundingGift(const ETProductType& productType, int pageTypes, int alignments,
                              const QRect& pageRectInImage, bool paintOnTop, const QImage& image, int pageIndex);

    int surroundingType() const override;
    bool isResponsibleFor(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount,
                          int pageIndex) const override;
    QSize size(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const override;
    QRect pageRect(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const override;
    void paint(QPainter* painter, const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const override;
    bool isOnTop() const override { return myPaintOnTop; }
    // The top-left corner of the page in the surrounding.
    QPoint pageOffset(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const;
    // paint() for the page, with the strongly coloured part of the product's
    // picture (a mug's inside) in the colour of the gift's chosen variant;
    // an invalid colour draws the picture as it is.
    void paintInVariantColour(QPainter* painter, const ETPhotoFunPage* page, const QColor& colour) const;

private:
    void paintPicture(QPainter* painter, const ETPhotoFunPagePropertiesAbstract* properties, int pageCount,
                      const QImage& picture) const;
    // The picture in a variant's colour, made once per colour.
    QImage pictureInColour(const QColor& colour) const;

    struct Geometry
    {
        QSize size;
        QRect pageRect;
        // Whether the picture is drawn (else only the outline).
        bool withImage = false;
    };
    Geometry geometry(const ETPhotoFunPagePropertiesAbstract* properties, int pageCount) const;

    QImage myImage;
    bool myPaintOnTop;
    QRect myPageRectInImage;
    // The canvas paints on the GUI thread, page renderings on their own.
    mutable std::mutex myColouredMutex;
    mutable QHash<QRgb, QImage> myColoured;
};
