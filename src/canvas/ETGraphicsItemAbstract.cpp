#include "ETGraphicsItemAbstract.h"

#include <QGraphicsScene>

ETGraphicsItemAbstract::ETGraphicsItemAbstract(QGraphicsItem* parent) : QGraphicsItem(parent)
{
}

void ETGraphicsItemAbstract::removeFromScene()
{
    setParentItem(nullptr);
    if (scene())
        scene()->removeItem(this);
}
