#pragma once

#include "ETPhotoFunAreaList.h"

#include <QGraphicsObject>

// The selection adorner of a scene: follows the selected areas with its
// handles. It keeps the announced selection and the diameter of its handles.
class ETGraphicsAdorner : public QGraphicsObject
{
    Q_OBJECT

public:
    explicit ETGraphicsAdorner(double handleDiameter, QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    void setAdornerHandleDiameter(double diameter) { myHandleDiameter = diameter; }
    double handleDiameter() const { return myHandleDiameter; }
    ETPhotoFunAreaList areas() const { return myAreas; }
    QRectF areasRect() const { return myRect; }

public slots:
    void selectedAreasChanged(ETPhotoFunAreaList theAreas, QRectF theBoundingRect);

private:
    double myHandleDiameter;
    ETPhotoFunAreaList myAreas;
    QRectF myRect;
};
