#pragma once

#include "ETGraphicsItemAbstract.h"

class ETPhotoFunClipart;

// Canvas item of a clipart area: shows the area's clipart decoration scaled into its rectangle.
class ETGraphicsItemClipart : public ETGraphicsItemAbstract
{
public:
    explicit ETGraphicsItemClipart(ETPhotoFunClipart* area, QGraphicsItem* parent = nullptr);
};
