#include "ETGraphicsItemHole.h"

#include "ETPhotoFunHole.h"

ETGraphicsItemHole::ETGraphicsItemHole(ETPhotoFunHole* area, QGraphicsItem* parent)
    : ETGraphicsItemAbstract(area, parent)
{
}

void ETGraphicsItemHole::updateContent()
{
    ETGraphicsItemAbstract::updateContent();
    if (auto* hole = dynamic_cast<ETPhotoFunHole*>(area()))
        myShownPosition = hole->holePosition();
}
