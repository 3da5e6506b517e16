#pragma once

#include "ETGraphicsItem.h"

#include <QGraphicsItem>

// Plain canvas item of an area: a graphics item that draws nothing yet and
// takes itself out of its scene on request.
class ETGraphicsItemAbstract : public QGraphicsItem, public ETGraphicsItem
{
public:
    explicit ETGraphicsItemAbstract(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
    void removeFromScene() override;
};
