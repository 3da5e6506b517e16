#pragma once

#include <QGraphicsItem>

// An invisible item that only groups its children: the scene's root and its
// layers. Its children keep their own events and z-values.
class ETGraphicsGroup : public QGraphicsItem
{
public:
    explicit ETGraphicsGroup(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override { return childrenBoundingRect(); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};
