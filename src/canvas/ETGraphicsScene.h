#pragma once

#include "ETImageCacheKey.h"
#include "ETImageCacheRequest.h"
#include "ETPhotoFunAreaList.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPair>

class ETFotoBookPageBundle;
class ETGraphicsAdorner;
class ETGraphicsItem;
class ETGraphicsItemText;
class ETPhotoFunPage;
class QFileInfo;
class QGraphicsItem;

// The scene of one page bundle. A fixed stack of 19 layer groups takes the
// items of the pages (surroundings, backgrounds, areas, grid), the adorner
// lies above them all; the scene turns its item selection into a list of
// areas, routes context menus and renders pages to images and PDF files.
// A synchronous output render (ETRenderFlags) first decodes the photos its
// picture frames and their shadows will draw, side by side
// (ETImageCache::getImages), and holds them for the frames until it ends:
// a page's first render takes about as long as its largest decode, not as
// their sum. Photos beyond the full-size class's memory budget are left to
// the frames, which decode them as they paint.
class ETGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    static constexpr int LayerCount = 19;

    explicit ETGraphicsScene(ETFotoBookPageBundle* bundle, QObject* parent = nullptr);
    ~ETGraphicsScene() override;

    ETFotoBookPageBundle* bundle() const { return myBundle; }
    // The layer group of a layer id 0 to 18; null for any other id.
    QGraphicsItem* layer(int id) const;
    // The layer of a page-background item kind (one of the bits 1 to 512); null for any other.
    QGraphicsItem* layerFor(int kind) const;
    // Layer ids from bottom to top.
    QList<int> layerOrder() const { return myLayerOrder; }
    ETGraphicsAdorner* adorner() const { return myAdorner; }
    // Takes the bundle's extent with its surroundings and scales the adorner's handles to it.
    void adaptToBundle();

    QList<ETGraphicsItem*> selectedGraphicsItems() const;
    ETPhotoFunAreaList selectedAreas() const;
    QRectF selectionBoundingRect() const;
    QList<ETGraphicsItem*> itemsAt(const QPointF& point) const;
    ETPhotoFunAreaList areasAt(const QPointF& point) const;
    QList<ETGraphicsItemText*> textItemsAt(const QPointF& point) const;
    ETPhotoFunAreaList textAreasAt(const QPointF& point) const;
    // The page's rectangle in the scene, bleed included.
    QRectF pageRect(ETPhotoFunPage* page) const;
    // The selection as it was at the last press of the right button.
    ETPhotoFunAreaList areasAtLastRightPress() const { return myAreasAtLastRightPress; }
    // Shows the picture-swap cursor until the caller restores the cursor.
    void showSwapCursor();

    // The whole scene centred on white into the image.
    bool renderToImage(QImage* image, int flags);
    // One page, bleed included, stretched over the whole image.
    bool renderPageToImage(QImage* image, ETPhotoFunPage* page, int flags);
    // One page (its bundle for cover-class pages, its sticker for covers) as a one-page PDF file.
    bool renderPageAsPDF(const QFileInfo& file, ETPhotoFunPage* page, int flags);
    // While an output render runs: whether the photo of the request was
    // decoded for it beforehand, and then the picture (null when the photo
    // could not be decoded, so that it is not tried again).
    bool preparedPicture(const ETImageCacheRequest& request, QImage* picture) const;

signals:
    void selectedAreasChanged(ETPhotoFunAreaList theAreas, QRectF theBoundingRect);

protected slots:
    void determineSelectedAreas();
    void clearTextSelections();

protected:
    // The root group and the 19 layer groups under it, stacked by the layer order.
    virtual void createLayers();
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // No selection, no selected text, no focus: nothing but the pages is drawn.
    void prepareForOutput();
    // QGraphicsScene::render with the photos of a synchronous output decoded beforehand.
    void renderOutput(QPainter* painter, const QRectF& target, const QRectF& source, Qt::AspectRatioMode mode);
    // Decodes side by side what the picture frames and shadows that render()
    // draws will ask, and keeps it in myPreparedPictures.
    void preparePictures(QPainter* painter, const QRectF& target, const QRectF& source, Qt::AspectRatioMode mode,
                         int flags);

    QList<int> myLayerOrder;
    QMap<int, QGraphicsItem*> myLayers;
    ETFotoBookPageBundle* myBundle;
    ETGraphicsAdorner* myAdorner = nullptr;
    QGraphicsItem* myRoot = nullptr;
    ETPhotoFunAreaList myAreasAtLastRightPress;
    QCursor mySwapCursor;
    bool mySwapCursorLoaded = false;
    // The photos decoded for the running output render, by request (the
    // key's equality leaves the class out).
    QHash<QPair<ETImageCacheKey, int>, QImage> myPreparedPictures;
};
