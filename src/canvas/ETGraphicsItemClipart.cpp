#include "ETGraphicsItemClipart.h"

#include "ETPhotoFunClipart.h"

ETGraphicsItemClipart::ETGraphicsItemClipart(ETPhotoFunClipart* area, QGraphicsItem* parent)
    : ETGraphicsItemAbstract(area, parent)
{
}
