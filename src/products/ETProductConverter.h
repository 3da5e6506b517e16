#pragma once

#include "ETProductType.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QSize>

class ETImage;
class ETPhotoFunImageAbstract;
class ETPhotoFunModel;

// Moves an open document to another product type of the same family while
// keeping the user's pages and areas. A converter lives on the caller's
// stack for one conversion: constructed, convert() once, destroyed.
class ETProductConverter
{
public:
    // Copies the document's product type as the source and measures the
    // spread that holds the cover pages (-1 x -1 without a cover page).
    ETProductConverter(ETPhotoFunModel* model, const ETProductType& target);
    virtual ~ETProductConverter();

    ETProductConverter(const ETProductConverter&) = delete;
    ETProductConverter& operator=(const ETProductConverter&) = delete;

    // Whether the conversion may run at all.
    virtual bool canConvert() const;
    // True when the document was converted; false when nothing was changed.
    virtual bool convert() = 0;

    // Rescales the areas of every page after the type change: the spine page
    // and normal pages by the ratio of the normal pages' usable sizes, cover
    // pages by the ratio of the cover spread's sizes (spine texts excepted,
    // the spine-text update places them). Every picture then fills its
    // frame as a freshly placed one does, keeping how far the user had
    // zoomed in beyond that fit and the part of the photo in the middle of
    // the frame, as far as the photo still covers the frame.
    void scaleAreas();

    ETProductType sourceType() const { return mySourceType; }
    ETProductType targetType() const { return myTargetType; }
    QSize coverSpreadSize() const { return myCoverSpreadSize; }

protected:
    ETPhotoFunModel* myModel;
    ETProductType mySourceType;
    ETProductType myTargetType;
    QSize myCoverSpreadSize;

private:
    // A picture's crop as the conversion found it, in photo pixels.
    struct PictureCrop
    {
        QPointer<ETPhotoFunImageAbstract> area;
        ETImage* image = nullptr;
        QPointF centre;
        double zoomBeyondFit = 1.0;
    };
    QList<PictureCrop> myPictureCrops;
};
