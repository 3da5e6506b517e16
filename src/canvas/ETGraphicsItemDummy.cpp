#include "ETGraphicsItemDummy.h"

#include "ETPhotoFunDummy.h"

ETGraphicsItemDummy::ETGraphicsItemDummy(ETPhotoFunDummy* area, QGraphicsItem* parent)
    : ETGraphicsItemAbstract(area, parent)
{
}
