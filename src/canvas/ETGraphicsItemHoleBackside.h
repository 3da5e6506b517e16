#pragma once

#include "ETGraphicsItemAbstract.h"

class ETPhotoFunHoleBackside;

// Canvas item of a back side of a cut-out.
class ETGraphicsItemHoleBackside : public ETGraphicsItemAbstract
{
public:
    explicit ETGraphicsItemHoleBackside(ETPhotoFunHoleBackside* area, QGraphicsItem* parent = nullptr);
};
