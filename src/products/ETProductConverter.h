#pragma once

#include "ETProductType.h"

#include <QSize>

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
    // the spine-text update places them).
    void scaleAreas();

    ETProductType sourceType() const { return mySourceType; }
    ETProductType targetType() const { return myTargetType; }
    QSize coverSpreadSize() const { return myCoverSpreadSize; }

protected:
    ETPhotoFunModel* myModel;
    ETProductType mySourceType;
    ETProductType myTargetType;
    QSize myCoverSpreadSize;
};
