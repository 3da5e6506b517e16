#pragma once

#include <QGraphicsItem>

class ETPhotoFunPage;

// The grid drawn over a page; its layer (3) starts hidden.
class ETGraphicsGrid : public QGraphicsItem
{
public:
    explicit ETGraphicsGrid(ETPhotoFunPage* page);

    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
    ETPhotoFunPage* page() const { return myPage; }

private:
    ETPhotoFunPage* myPage;
};
