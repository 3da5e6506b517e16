#pragma once

#include "ETGraphicsItem.h"

#include <QGraphicsRectItem>

// The frame line around an area with a border: a child of the area's item,
// stroked so that it covers one unit inside the area's edge and the rest of
// the border width outside.
class ETGraphicsItemBorder : public QGraphicsRectItem, public ETGraphicsItem
{
public:
    ETGraphicsItemBorder(QGraphicsItem* parent, ETGraphicsItem* owner);

    // Takes pen, rectangle and visibility from the owner's area.
    virtual void updateLook();
    ETPhotoFunArea* area() const override;
    void removeFromScene() override;
    void setItemTransform(const QTransform& transform) override;
    QRectF itemRect() const override { return QGraphicsRectItem::boundingRect(); }

    QRectF boundingRect() const override { return QGraphicsRectItem::boundingRect(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    ETGraphicsItem* myOwner;
};
