#pragma once

#include <QColor>
#include <QGraphicsItem>
#include <QSize>

class ETPhotoFunPage;

// The canvas item of what lies around one page (binding, spiral, frame
// moulding, mock-up): it holds no picture of its own, places itself where
// the page's surrounding lies in the spread and lets the surrounding paint.
// Its origin is the centre of the surrounding.
class ETGraphicsSurrounding : public QGraphicsItem
{
public:
    explicit ETGraphicsSurrounding(ETPhotoFunPage* page, QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Width and height in scene units; (-1, -1) before the first update.
    virtual QSize size() const;
    // Follows the page's surrounding: hidden while the page has none, else
    // shown, sized and placed on it.
    virtual void updateSurrounding();

private:
    // The colour of the gift's chosen variant; invalid without one.
    QColor variantColour() const;

    ETPhotoFunPage* myPage;
    int myWidth = -1;
    int myHeight = -1;
};
