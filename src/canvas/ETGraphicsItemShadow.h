#pragma once

#include "ETGraphicsItem.h"

#include <QGraphicsItem>

class ETGraphicsItemImage;
class ETPhotoFunImage;

// The drop shadow of a photo frame: the frame's picture turned black with the
// shadow's intensity as opacity, displaced by the shadow's offset one
// stacking step below the frame. Made by its image item, which it follows.
// In output an opaque photo's shadow is its rectangle, filled; any other is
// made from the alpha mask of the picture the frame draws, at a quarter of
// the target's resolution, and kept in the canvas's image cache.
class ETGraphicsItemShadow : public QGraphicsItem, public ETGraphicsItem
{
public:
    // The owner is also the first parent.
    explicit ETGraphicsItemShadow(ETGraphicsItemImage* owner);
    // Tells the owner that its shadow is gone.
    ~ETGraphicsItemShadow() override;

    ETPhotoFunArea* area() const override;
    // The owner's area as a photo frame; null for a background photo.
    virtual ETPhotoFunImage* imageArea() const;
    // Takes the owner's rectangle, transform (plus the offset) and stacking level.
    virtual void followOwner(ETGraphicsItemImage* owner);
    void removeFromScene() override;
    void setItemTransform(const QTransform& transform) override;
    QRectF itemRect() const override { return myRect; }

    QRectF boundingRect() const override { return myRect; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    ETGraphicsItemImage* owner() const { return myOwner; }

private:
    // The alpha mask of the shown part of the source (faded when the frame
    // has a fading) at a quarter of the target's pixels, black with the
    // shadow's opacity.
    QImage shadowMask(const QImage& source, const QRectF& sourceRect, const QSize& pixels, int flags,
                      double opacity) const;

    QRectF myRect;
    ETGraphicsItemImage* myOwner;
};
