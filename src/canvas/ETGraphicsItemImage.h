#pragma once

#include "ETGraphicsItemAbstract.h"

#include <QImage>
#include <QTime>

#include <functional>

class ETGraphicsItemShadow;
class ETPhotoFunImageAbstract;
class QMimeData;

// The canvas item of a picture area (a photo frame or a photo background):
// draws the visible part of the area's photo into the frame, or the empty
// frame's placeholder, with the low-resolution warning; carries the frame's
// drop shadow and turns drops and mouse gestures into editor requests.
class ETGraphicsItemImage : public ETGraphicsItemAbstract
{
public:
    explicit ETGraphicsItemImage(ETPhotoFunImageAbstract* area, QGraphicsItem* parent = nullptr);
    // The shadow goes with its item (wherever it is attached).
    ~ETGraphicsItemImage() override;

    // The page puts the item under its layer item through this call; the
    // shadow becomes a sibling of the item.
    virtual void attachToParent(QGraphicsItem* parent);

    // Drops the scaled pictures of the area, then the base update and the shadow's.
    void updateContent() override;
    void updatePosition() override;
    void removeFromScene() override;
    void setItemTransform(const QTransform& transform) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The visible part of the photo for a target of the pixel size (render
    // flags of ETRenderFlags); a null image without a photo, unless empty
    // frames are drawn with their placeholder.
    QImage renderImage(const QSize& size, int flags) const;
    // The picture an empty frame shows, painted into the rectangle (0, 0,
    // size); the sun follows the hour of the clock.
    static void drawPlaceholder(QPainter* painter, const QSize& size, bool withSun = false);
    // The same picture without sun painted into the rectangle (the flags are not used yet).
    static void drawEmptyImage(QPainter* painter, const QRect& rect, int flags);
    // Where the placeholder's sun reads the time (local time when empty).
    static void setClock(std::function<QTime()> clock);

    ETPhotoFunImageAbstract* imageArea() const { return myImageArea; }
    ETGraphicsItemShadow* shadow() const { return myShadow; }
    // The shadow tells its owner that it is gone.
    void forgetShadow() { myShadow = nullptr; }
    // The drag data of the photo dragged out of the window: its file as one local URL.
    QMimeData* createDragData() const;

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // The area under the scene point the photo may be swapped with, or null.
    ETPhotoFunImageAbstract* swapTarget(const QPointF& scenePos, bool swapKey) const;
    void restoreCursor();

    ETPhotoFunImageAbstract* myImageArea;
    bool myOverrideCursor = false;
    ETGraphicsItemShadow* myShadow = nullptr;
};
