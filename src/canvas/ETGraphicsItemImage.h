#pragma once

#include "ETGraphicsItemAbstract.h"

#include <QImage>

class ETPhotoFunImageAbstract;

// The canvas item of a picture area (a photo frame or a photo background):
// draws the visible part of the area's photo into the frame, or the empty
// frame's placeholder.
class ETGraphicsItemImage : public ETGraphicsItemAbstract
{
public:
    explicit ETGraphicsItemImage(ETPhotoFunImageAbstract* area, QGraphicsItem* parent = nullptr);

    // The page puts the item under its layer item through this call.
    virtual void attachToParent(QGraphicsItem* parent);

    // Drops the scaled pictures of the area, then the base update.
    void updateContent() override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The visible part of the photo for a target of the pixel size (render
    // flags of ETRenderFlags); a null image without a photo, unless empty
    // frames are drawn with their placeholder.
    QImage renderImage(const QSize& size, int flags) const;
    // The picture an empty frame shows, painted into the rectangle (0, 0, size).
    static void drawPlaceholder(QPainter* painter, const QSize& size);
    // The same picture painted into the rectangle (the flags are not used yet).
    static void drawEmptyImage(QPainter* painter, const QRect& rect, int flags);

private:
    ETPhotoFunImageAbstract* myImageArea;
};
