#pragma once

#include "ETGraphicsItemAbstract.h"
#include "ETImageCacheRequest.h"
#include "ETImageCacheSizeDescription.h"

#include <QImage>
#include <QTime>

#include <functional>

class ETGraphicsItemShadow;
class ETPhotoFunImageAbstract;
class QMimeData;

// The canvas item of a picture area (a photo frame or a photo background):
// draws the visible part of the area's photo into the frame, or the empty
// frame's placeholder (marked red, with the file's name, where the frame
// stands for a missing picture), with the low-resolution warning; carries the frame's
// drop shadow and turns drops and mouse gestures into editor requests.
// Output draws the photo straight from the image cache's decoded picture;
// the screen keeps the picture scaled to the view in the canvas's own cache.
class ETGraphicsItemImage : public ETGraphicsItemAbstract
{
public:
    explicit ETGraphicsItemImage(ETPhotoFunImageAbstract* area, QGraphicsItem* parent = nullptr);
    // The shadow goes with its item (wherever it is attached).
    ~ETGraphicsItemImage() override;

    // The page puts the item under its layer item through this call; the
    // shadow becomes a sibling of the item.
    virtual void attachToParent(QGraphicsItem* parent);

    // Drops the scaled pictures of the area, then the base update and the
    // shadow's; a frame standing for a missing picture names it in its tool tip.
    void updateContent() override;
    void updatePosition() override;
    void removeFromScene() override;
    void setItemTransform(const QTransform& transform) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The visible part of the photo for a target of the pixel size (render
    // flags of ETRenderFlags); a null image without a photo, unless empty
    // frames are drawn with their placeholder.
    QImage renderImage(const QSize& size, int flags) const;
    // The decoded photo output draws from, as the image cache keeps it, and
    // the part of it the frame shows (in its pixels) for a target of the
    // pixel size; a null image without a photo. Synchronous output decodes
    // at once and keeps the picture in the cache (the whole photo at the
    // scale the shown part needs, never less); the shadow asks the same and
    // so shares the entry.
    QImage outputSource(const QSize& size, int flags, QRectF* sourceRect) const;
    // What outputSource asks the image cache for (with LOAD_NOW when the
    // flags are synchronous) for a target of the pixel size; false without
    // a photo or without a part of it shown. A synchronous output render of
    // the scene decodes these beforehand, side by side
    // (ETGraphicsScene::preparedPicture).
    bool outputRequest(const QSize& size, int flags, ETImageCacheRequest* request) const;
    // The picture an empty frame shows, painted into the rectangle (0, 0,
    // size); the sun follows the hour of the clock.
    static void drawPlaceholder(QPainter* painter, const QSize& size, bool withSun = false);
    // The same picture without sun painted into the rectangle (the flags are not used yet).
    static void drawEmptyImage(QPainter* painter, const QRect& rect, int flags);
    // The mark of a frame standing for a missing picture, painted over its
    // placeholder in the rectangle (0, 0, size): a red veil and border, and
    // "Bild fehlt" with the file's name ("Bild zu groß" for a whole file of
    // more pixels than the program decodes).
    static void drawMissingMark(QPainter* painter, const QSize& size, const QString& fileName,
                                bool tooLarge = false);
    // The path of the photo shown when its file is no longer on the disk;
    // empty otherwise.
    QString goneFile() const;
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
    // The cache class the photo is taken from for a target of the pixel size.
    ETImageCacheSizeDescription sourceClass(const QSize& size, int flags) const;
    // The part of the source an image of its own, at most 1.5 times the
    // target size, the fading laid over it.
    QImage croppedPicture(const QImage& source, const QRectF& sourceRect, const QSize& size, int flags) const;
    // The area under the scene point the photo may be swapped with (its page
    // takes the photo), or null.
    ETPhotoFunImageAbstract* swapTarget(const QPointF& scenePos, bool swapKey) const;
    void restoreCursor();
    // A mark drawn for a missing file goes once the file is back: the frame
    // takes its picture again, a photo whose file had gone is drawn anew.
    void lookForReturnedFile();

    ETPhotoFunImageAbstract* myImageArea;
    // The picture kept for the screen carries the mark of a gone file.
    mutable bool myDrawnGone = false;
    bool myOverrideCursor = false;
    // A drag of the picture in its frame is under way: its steps are one gesture.
    bool myDraggingContent = false;
    ETGraphicsItemShadow* myShadow = nullptr;
};
