#pragma once

#include <QGraphicsItem>
#include <QSize>

class ETPhotoFunBackground;

// Canvas item of one background type of a page: it lies centred on the
// page's full rectangle (bleed included) and follows the page's geometry.
// Only the content background's item takes drops. Painting the template
// picture and handling the drops come with the background painting of the
// canvas.
class ETGraphicsBackground : public QGraphicsItem
{
public:
    ETGraphicsBackground(ETPhotoFunBackground* background, int kind, QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    virtual QSize size() const { return mySize; }
    // Takes the size and place of the page's full rectangle in its spread.
    virtual void updateGeometry();

    ETPhotoFunBackground* background() const { return myBackground; }
    int kind() const { return myKind; }
    int geometryUpdates() const { return myGeometryUpdates; }

private:
    ETPhotoFunBackground* myBackground;
    int myKind;
    QSize mySize{-1, -1};
    int myGeometryUpdates = 0;
};
