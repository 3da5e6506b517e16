#include "ETGraphicsAdorner.h"

ETGraphicsAdorner::ETGraphicsAdorner(double handleDiameter, QGraphicsItem* parent)
    : QGraphicsObject(parent), myHandleDiameter(handleDiameter)
{
}

void ETGraphicsAdorner::selectedAreasChanged(ETPhotoFunAreaList theAreas, QRectF theBoundingRect)
{
    myAreas = theAreas;
    myRect = theBoundingRect;
}
