#pragma once

#include <QGraphicsItem>

class ETPhotoFunPage;

// What is drawn around a page (binding, frame, mock-up), made for one page.
class ETGraphicsSurrounding : public QGraphicsItem
{
public:
    explicit ETGraphicsSurrounding(ETPhotoFunPage* page);

    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
    void updateSurrounding() { ++myUpdates; }
    int updates() const { return myUpdates; }

private:
    ETPhotoFunPage* myPage;
    int myUpdates = 0;
};
