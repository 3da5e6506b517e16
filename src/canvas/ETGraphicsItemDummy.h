#pragma once

#include "ETGraphicsItemAbstract.h"

class ETPhotoFunDummy;

// Canvas item of a placeholder area: reserves a place and shows nothing.
class ETGraphicsItemDummy : public ETGraphicsItemAbstract
{
public:
    explicit ETGraphicsItemDummy(ETPhotoFunDummy* area, QGraphicsItem* parent = nullptr);
};
