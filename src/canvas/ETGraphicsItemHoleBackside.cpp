#include "ETGraphicsItemHoleBackside.h"

#include "ETPhotoFunHoleBackside.h"

ETGraphicsItemHoleBackside::ETGraphicsItemHoleBackside(ETPhotoFunHoleBackside* area, QGraphicsItem* parent)
    : ETGraphicsItemAbstract(area, parent)
{
}
