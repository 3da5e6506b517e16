#pragma once

#include <QPixmap>
#include <QRectF>
#include <QTransform>

class ETFotoBookPageBundle;
class ETPhotoFunArea;
class QGraphicsItem;
class QPainter;

// Interface of every canvas item that shows an area, beside its graphics
// item base: the area it shows, its rectangle, leaving the scene and taking
// a transform; and the two painting helpers every item's paint uses.
class ETGraphicsItem
{
public:
    virtual ~ETGraphicsItem();

    virtual ETPhotoFunArea* area() const = 0;
    // The item's rectangle in its own coordinates.
    virtual QRectF itemRect() const = 0;
    // When the item is in a scene, the scene removes it and it loses its parent item.
    virtual void removeFromScene() = 0;
    // Replaces the item's transform.
    virtual void setItemTransform(const QTransform& transform) = 0;

    // Clips the painter (intersecting) to the content pages of the bundle, in
    // the coordinates of item: with the bleed unless withoutBleed, leaving
    // out a leading and a trailing empty page, calendar back or hole back side.
    void clipToBundle(const QGraphicsItem* item, QPainter* painter, const ETFotoBookPageBundle* bundle,
                      bool withoutBleed) const;
    // The quality warning symbol of the given height.
    QPixmap qualityWarningPixmap(int height) const;

protected:
    // Takes a graphics item out of its scene and off its parent item.
    static void removeItemFromScene(QGraphicsItem* item);
};
