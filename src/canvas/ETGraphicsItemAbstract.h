#pragma once

#include "ETAreaView.h"
#include "ETGraphicsItem.h"

#include <QCoreApplication>
#include <QGraphicsItem>
#include <QSize>

class ETGraphicsItemBorder;
class QGraphicsSceneContextMenuEvent;

// Base of the canvas items of picture, clipart, calendar, hole and
// placeholder areas: follows the area's position, rotation and stacking,
// keeps the area's size, shows a tooltip and carries the area's border;
// it is the area's view.
class ETGraphicsItemAbstract : public QGraphicsItem, public ETGraphicsItem, public ETAreaView
{
    Q_DECLARE_TR_FUNCTIONS(ETGraphicsItemAbstract)

public:
    explicit ETGraphicsItemAbstract(ETPhotoFunArea* area, QGraphicsItem* parent = nullptr);
    // Drops the area's scaled pictures: a new area at the same address must not find them.
    ~ETGraphicsItemAbstract() override;

    virtual QSize size() const { return mySize; }
    // Takes the area's size, shows or hides the border and renews the tooltip.
    void updateContent() override;
    // Takes the area's centre, rotation and stacking level.
    void updatePosition() override;
    QGraphicsItem* graphicsItem() override { return this; }
    ETPhotoFunArea* area() const override { return myArea; }
    void removeFromScene() override;
    void setItemTransform(const QTransform& transform) override;

    QRectF boundingRect() const override;
    QRectF itemRect() const override { return boundingRect(); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    ETGraphicsItemBorder* border() const { return myBorder; }
    // Opens the editor's menu for this area; the event position is in item coordinates.
    void showContextMenu(QGraphicsSceneContextMenuEvent* event);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    // The bundle the item's area lies on, for clipping; null without one.
    ETFotoBookPageBundle* bundle() const;
    // Whether the item of a picture-like area paints under the render
    // flags: with content and not in text-only output.
    static bool paintsPictures(int flags);
    // Clips the painter to the item's bundle, with the bleed only when the flags ask for it.
    void clipToOwnBundle(QPainter* painter, int flags) const;

private:
    ETPhotoFunArea* myArea;
    QSize mySize{-1, -1};
    ETGraphicsItemBorder* myBorder;
};
