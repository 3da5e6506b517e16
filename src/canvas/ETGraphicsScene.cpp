/*
 * Holds the items of one bundle in a fixed stack of layer groups and draws them into images and
 * PDF files. A change of the item selection becomes a list of areas with a bounding rect, which is
 * emitted for the adorner and the views, and text selections are cleared. The render methods put
 * their flags on a painter and hand it to renderOutput(), which reads them back, may decode photos
 * into myPreparedPictures, renders and empties that map. Meanwhile preparedPicture() gives out
 * what the map holds.
 */
#include "ETGraphicsScene.h"

#include "ETApplicationConfig.h"
#include "ETCanvasEditorAccess.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsAdorner.h"
#include "ETGraphicsGroup.h"
#include "ETGraphicsItem.h"
#include "ETGraphicsItemAbstract.h"
#include "ETGraphicsItemImage.h"
#include "ETGraphicsItemShadow.h"
#include "ETGraphicsItemText.h"
#include "ETImageCache.h"
#include "ETOutputPixels.h"
#include "ETPDFPrinter.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunPage.h"
#include "ETPlatformIndependent.h"
#include "ETRenderFlags.h"
#include "ETVersionConfig.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPixmap>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

ETGraphicsScene::ETGraphicsScene(ETFotoBookPageBundle* bundle, QObject* parent)
    : QGraphicsScene(parent), myBundle(bundle)
{
    // A spread holds a few dozen items: looking through all of them is as
    // quick as a search tree, which would be built for every spread of a
    // document as it is opened (and again whenever items move).
    setItemIndexMethod(QGraphicsScene::NoIndex);
    if (myBundle) {
        const QRectF pages(QPointF(-myBundle->bleedOffset()), QSizeF(myBundle->fullSize()));
        // A first extent, which adaptToBundle() replaces: a bundle of 4200 x 2970 without bleed
        // offset gets a rect of 5000 x 3770 from (-400, -400).
        setSceneRect(pages.adjusted(-400, -400, 400, 400));
    }
    createLayers();
    // The adorner lies above every layer, outside of them.
    myAdorner = new ETGraphicsAdorner(nullptr, 60);
    connect(this, &ETGraphicsScene::selectedAreasChanged, myAdorner, &ETGraphicsAdorner::selectedAreasChanged);
    addItem(myAdorner);
    myAdorner->setPos(0, 0);
    myAdorner->setZValue(1000);
    // The swap cursor is loaded when first shown: scenes of orders are built off the GUI thread.
    connect(this, &QGraphicsScene::selectionChanged, this, &ETGraphicsScene::determineSelectedAreas);
    connect(this, &QGraphicsScene::selectionChanged, this, &ETGraphicsScene::clearTextSelections);
}

// The base destructor deletes the items after this class's members are gone, so a slot reached by
// a selection change then would work on a destroyed layer map.
ETGraphicsScene::~ETGraphicsScene()
{
    // The items go with the scene; nobody is told about a selection any more.
    disconnect(this, &QGraphicsScene::selectionChanged, this, nullptr);
}

void ETGraphicsScene::createLayers()
{
    auto* root = new ETGraphicsGroup;
    addItem(root);
    myRoot = root;
    // Surroundings below, background kinds 1, 512, 16, image backgrounds, kind 32,
    // grid, placeholders, pictures, calendars, kind 64, texts, kinds 128, 2, 256,
    // 4, a spare layer, kind 8 and surroundings on top.
    myLayerOrder = {0, 1, 17, 12, 2, 13, 3, 4, 5, 7, 14, 6, 15, 8, 16, 9, 10, 11, 18};
    // The position in the list becomes the z value, not the id: layer 3 gets 6 and layer 6 gets
    // 11. These values rank the groups under the root; the adorner's 1000 is compared with the
    // root itself.
    for (int i = 0; i < myLayerOrder.size(); ++i) {
        auto* group = new ETGraphicsGroup(root);
        group->setZValue(i);
        myLayers.insert(myLayerOrder.at(i), group);
    }
}

QGraphicsItem* ETGraphicsScene::layer(int id) const
{
    return myLayers.value(id, nullptr);
}

QGraphicsItem* ETGraphicsScene::layerFor(int kind) const
{
    switch (kind) {
    case 1: return layer(1);
    case 2: return layer(8);
    case 4: return layer(9);
    case 8: return layer(11);
    case 16: return layer(12);
    case 32: return layer(13);
    case 64: return layer(14);
    case 128: return layer(15);
    case 256: return layer(16);
    case 512: return layer(17);
    default: return nullptr;
    }
}

void ETGraphicsScene::adaptToBundle()
{
    if (!myBundle)
        return;
    setSceneRect(myBundle->sceneRect());
    // Handles grow with the longer side: 60 at 4200, and 71 at 5000 after truncation.
    const double d = std::max(sceneRect().width(), sceneRect().height());
    myAdorner->setAdornerHandleDiameter(static_cast<int>(d * 60 / 4200));
}

QList<ETGraphicsItem*> ETGraphicsScene::selectedGraphicsItems() const
{
    QList<ETGraphicsItem*> result;
    const QList<QGraphicsItem*> all = items();
    for (QGraphicsItem* item : all) {
        if (!item->isSelected())
            continue;
        if (auto* canvasItem = dynamic_cast<ETGraphicsItem*>(item))
            result.append(canvasItem);
    }
    return result;
}

ETPhotoFunAreaList ETGraphicsScene::selectedAreas() const
{
    ETPhotoFunAreaList result;
    for (ETGraphicsItem* item : selectedGraphicsItems())
        result.append(item->area());
    return result;
}

QRectF ETGraphicsScene::selectionBoundingRect() const
{
    const ETPhotoFunAreaList areas = selectedAreas();
    // A single area reports its stored position. Several report the union of their items' scene
    // bounds, where a 100 x 100 item turned by 45 degrees counts as about 141 x 141. No selection
    // gives a null rect.
    if (areas.size() == 1 && areas.first())
        return QRectF(areas.first()->position().toFirstBuddyCoordinates().rect());
    QRectF result;
    for (QGraphicsItem* item : selectedItems()) {
        if (dynamic_cast<ETGraphicsItem*>(item))
            result |= item->mapToScene(item->boundingRect()).boundingRect();
    }
    return result;
}

QList<ETGraphicsItem*> ETGraphicsScene::itemsAt(const QPointF& point) const
{
    QList<ETGraphicsItem*> result;
    for (QGraphicsItem* item : items(point)) {
        if (auto* canvasItem = dynamic_cast<ETGraphicsItem*>(item))
            result.append(canvasItem);
    }
    return result;
}

ETPhotoFunAreaList ETGraphicsScene::areasAt(const QPointF& point) const
{
    ETPhotoFunAreaList result;
    for (ETGraphicsItem* item : itemsAt(point)) {
        if (item->area())
            result.append(item->area());
    }
    return result;
}

QList<ETGraphicsItemText*> ETGraphicsScene::textItemsAt(const QPointF& point) const
{
    QList<ETGraphicsItemText*> result;
    for (QGraphicsItem* item : items(QRectF(point, QSizeF(1, 1)), Qt::IntersectsItemShape)) {
        if (auto* text = dynamic_cast<ETGraphicsItemText*>(item))
            result.append(text);
    }
    return result;
}

ETPhotoFunAreaList ETGraphicsScene::textAreasAt(const QPointF& point) const
{
    ETPhotoFunAreaList result;
    for (ETGraphicsItemText* item : textItemsAt(point)) {
        if (item->area())
            result.append(item->area());
    }
    return result;
}

QRectF ETGraphicsScene::pageRect(ETPhotoFunPage* page) const
{
    if (!page)
        return QRectF();
    // The bleed lies outside the page's offset: offset (2100, 0) with a bleed offset of (30, 30)
    // starts the rect at (2070, -30).
    const QPoint offset = myBundle ? myBundle->pageOffset(page) : QPoint(0, 0);
    return QRectF(QPointF(offset - page->pageGeometry().bleedOffset()), QSizeF(page->fullSize()));
}

void ETGraphicsScene::showSwapCursor()
{
    if (!mySwapCursorLoaded) {
        const QPixmap pixmap(ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/editor/cursor_imgswap.png")));
        mySwapCursor = QCursor(pixmap, pixmap.width() / 2, pixmap.height() / 2);
        mySwapCursorLoaded = true;
    }
    // Override cursors stack, so each call needs its own QApplication::restoreOverrideCursor().
    QApplication::setOverrideCursor(mySwapCursor);
}

void ETGraphicsScene::determineSelectedAreas()
{
    emit selectedAreasChanged(selectedAreas(), selectionBoundingRect());
}

void ETGraphicsScene::clearTextSelections()
{
    QGraphicsItem* texts = layer(6);
    if (!texts)
        return;
    for (QGraphicsItem* child : texts->childItems()) {
        if (auto* text = dynamic_cast<ETGraphicsItemText*>(child))
            text->clearTextSelection();
    }
}

void ETGraphicsScene::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    const QPointF p = event->scenePos();
    const ETPhotoFunAreaList all = areasAt(p);
    const ETPhotoFunAreaList images = all.filterByType(IMAGEAREA);
    const ETPhotoFunAreaList backgrounds = all.filterByType(IMAGEBACKGROUNDAREA);
    const ETPhotoFunAreaList texts = textAreasAt(p);
    // An item called directly expects the event's position in its own coordinates, so it is mapped
    // first. False means that the area has no item that could show a menu.
    auto offerTo = [event, p](ETPhotoFunArea* area) {
        auto* item = dynamic_cast<ETGraphicsItemAbstract*>(area->graphicsItem());
        if (!item)
            return false;
        event->setPos(item->mapFromScene(p));
        item->showContextMenu(event);
        return true;
    };
    bool shown = false;
    // Text wins over pictures and pictures over backgrounds, whatever their stacking. Only the
    // first area of the winning kind is asked: if it has no suitable item, the canvas menu is
    // shown, not the next kind's.
    if (!texts.isEmpty()) {
        if (auto* item = dynamic_cast<ETGraphicsItemText*>(texts.first()->graphicsItem())) {
            event->setPos(item->mapFromScene(p));
            item->showContextMenu(event);
            shown = true;
        }
    } else if (!images.isEmpty()) {
        shown = offerTo(images.first());
    } else if (!backgrounds.isEmpty()) {
        shown = offerTo(backgrounds.first());
    }
    if (!shown)
        ETCanvasEditorAccess::instance()->showContextMenu(event->widget());
    event->accept();
}

void ETGraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Stored before the base class handles the press, because that may change the selection.
    if (event->button() == Qt::RightButton)
        myAreasAtLastRightPress = selectedAreas();
    QGraphicsScene::mousePressEvent(event);
}

void ETGraphicsScene::prepareForOutput()
{
    // Texts read from a file and not shown yet are built before the output:
    // building may still grow a text's area.
    if (QGraphicsItem* texts = layer(6)) {
        for (QGraphicsItem* child : texts->childItems()) {
            if (auto* text = dynamic_cast<ETGraphicsItemText*>(child))
                text->needDocument();
        }
    }
    clearSelection();
    // clearSelection() emits selectionChanged only if something was selected, so marked text in an
    // unselected item needs this call of its own.
    clearTextSelections();
    clearFocus();
}

bool ETGraphicsScene::renderToImage(QImage* image, int flags)
{
    if (!image || image->isNull())
        return false;
    QPainter painter;
    if (!painter.begin(image))
        return false;
    ETRenderFlags::apply(&painter, flags);
    painter.fillRect(image->rect(), QBrush(Qt::white, Qt::SolidPattern));
    const QRectF source = sceneRect();
    // A 1000 x 1000 image and a 5000 x 3770 scene give s = min(0.2, 0.265) = 0.2, so the target is
    // 1000 x 754 and starts 123 below the top edge.
    const double s = std::min(image->width() / source.width(), image->height() / source.height());
    QRectF target(0, 0, source.width() * s, source.height() * s);
    target.moveCenter(QRectF(image->rect()).center());
    renderOutput(&painter, target, source, Qt::KeepAspectRatio);
    return painter.end();
}

bool ETGraphicsScene::renderPageToImage(QImage* image, ETPhotoFunPage* page, int flags)
{
    if (!image || image->isNull() || !page)
        return false;
    prepareForOutput();
    QPainter painter;
    if (!painter.begin(image))
        return false;
    ETRenderFlags::apply(&painter, flags);
    // Nothing fills the image first: where the page paints nothing, the caller's pixels stay. An
    // image whose proportions differ from the page's distorts it.
    renderOutput(&painter, QRectF(image->rect()), pageRect(page), Qt::IgnoreAspectRatio);
    return painter.end();
}

bool ETGraphicsScene::preparedPicture(const ETImageCacheRequest& request, QImage* picture) const
{
    const auto found = myPreparedPictures.constFind(
        qMakePair(ETImageCacheKey(request.image, request.effects, request.sizeClass), int(request.sizeClass)));
    // This is the answer outside an output render, when the map is empty, and for photos that were
    // left out of it.
    if (found == myPreparedPictures.cend())
        return false;
    if (picture)
        *picture = found.value();
    return true;
}

void ETGraphicsScene::renderOutput(QPainter* painter, const QRectF& target, const QRectF& source,
                                   Qt::AspectRatioMode mode)
{
    const int flags = ETRenderFlags::of(painter);
    const bool output = ETRenderFlags::has(flags, ETRenderFlags::Synchronous)
        && ETRenderFlags::has(flags, ETRenderFlags::Content) && !ETRenderFlags::has(flags, ETRenderFlags::TextOnly)
        && !ETRenderFlags::has(flags, ETRenderFlags::Screen);
    if (output && !target.isEmpty() && !source.isEmpty())
        preparePictures(painter, target, source, mode, flags);
    render(painter, target, source, mode);
    // Emptied after each render, which frees the memory and keeps these pictures from serving a
    // later one.
    myPreparedPictures.clear();
}

void ETGraphicsScene::preparePictures(QPainter* painter, const QRectF& target, const QRectF& source,
                                      Qt::AspectRatioMode mode, int flags)
{
    // The painter's transform while render() draws the items, as the
    // toolkit sets it up.
    double xRatio = target.width() / source.width();
    double yRatio = target.height() / source.height();
    if (mode == Qt::KeepAspectRatio)
        xRatio = yRatio = std::min(xRatio, yRatio);
    else if (mode == Qt::KeepAspectRatioByExpanding)
        xRatio = yRatio = std::max(xRatio, yRatio);
    // A scene point passes these steps from the last to the first, then the painter's own
    // transform. With source.left() -30, ratio 0.5 and target.left() 0, x = 70 becomes 50.
    const QTransform view = QTransform()
                                .translate(target.left(), target.top())
                                .scale(xRatio, yRatio)
                                .translate(-source.left(), -source.top())
        * painter->worldTransform();

    // What each frame and shadow will ask, as their paint() works it out;
    // each photo once, and no more than the full-size class holds (the
    // frames decode the rest as they paint).
    const double budget = 1024.0 * ETImageCache::instance()->maxCost(ETImageCacheSizeFull);
    // Counted in double, so large photos cannot overflow an int. At 4 bytes a pixel a 4000 x 3000
    // photo takes 48,000,000 bytes; a maxCost of 102400 allows 104,857,600, so two fit and a third
    // is skipped.
    double bytes = 0;
    QList<ETImageCacheRequest> requests;
    QList<QPair<ETImageCacheKey, int>> keys;
    for (QGraphicsItem* item : items(source, Qt::IntersectsItemBoundingRect)) {
        if (!item->isVisible())
            continue;
        const ETGraphicsItemImage* frame = dynamic_cast<ETGraphicsItemImage*>(item);
        const auto* shadow = frame ? nullptr : dynamic_cast<ETGraphicsItemShadow*>(item);
        // A shadow asks for its owner's photo, but at the size of its own bounds, so its request
        // may differ from the frame's.
        if (shadow)
            frame = shadow->owner();
        if (!frame)
            continue;
        const QRectF r = item->boundingRect();
        // The level of detail is the transform's scale, which a rotation leaves alone: bounds of
        // 800 x 600 at 0.5 ask for 400 x 300 pixels.
        const double detail = QStyleOptionGraphicsItem::levelOfDetailFromTransform(item->deviceTransform(view));
        QSize pixels(static_cast<int>(std::lround(r.width() * detail)),
                     static_cast<int>(std::lround(r.height() * detail)));
        if (shadow)
            pixels = ETOutputPixels::bounded(painter, pixels);
        ETImageCacheRequest request;
        if (!frame->outputRequest(pixels, flags, &request))
            continue;
        // Must be built like the key in preparedPicture(), or the lookup would miss the picture
        // decoded here.
        const auto key =
            qMakePair(ETImageCacheKey(request.image, request.effects, request.sizeClass), int(request.sizeClass));
        if (keys.contains(key))
            continue;
        const double more = 4.0 * ETImageCache::decodedPixels(request);
        // Skips this photo, not the rest: a smaller one further on may still fit.
        if (bytes + more > budget)
            continue;
        bytes += more;
        keys.append(key);
        requests.append(request);
    }
    if (requests.isEmpty())
        return;
    const QList<QImage> pictures = ETImageCache::instance()->getImages(requests);
    // Keys and requests grew together, so index i means the same photo in both; the pictures have
    // to come back in that order.
    for (qsizetype i = 0; i < keys.size(); ++i)
        myPreparedPictures.insert(keys.at(i), pictures.at(i));
}

namespace {

// Gives the printer back however the rendering ends.
struct PrinterHold
{
    PrinterHold() : printer(ETPDFPrinter::instance()->acquire(&lockId)) {}
    ~PrinterHold() { ETPDFPrinter::instance()->release(lockId); }
    // Must stay declared before printer: members are initialised in that order, and the other way
    // round -1 would overwrite the id that acquire() stored.
    int lockId = -1;
    QPrinter* printer;
};

QString pdfCreator()
{
    return ETApplicationConfig::instance()->clientID() + QLatin1Char('.')
        + ETVersionConfig::instance()->versionDirectoryName() + QLatin1Char('-')
        + ETVersionConfig::instance()->buildDateString() + QLatin1Char('@')
        + ETPlatformIndependent::instance()->systemId();
}

} // namespace

bool ETGraphicsScene::renderPageAsPDF(const QFileInfo& file, ETPhotoFunPage* page, int flags)
{
    if (!page)
        return false;
    prepareForOutput();
    QRectF source = pageRect(page);
    const int extension = page->pageGeometry().horizontalClamp;
    // The page grows on one side: setWidth() moves the right edge of a left page, setLeft() the
    // left edge of a right page, and the opposite edge stays.
    if (page->alignment() == ALIGNLEFT) {
        source.setWidth(source.width() + extension);
    } else if (page->alignment() == ALIGNRIGHT) {
        source.setLeft(source.left() - extension);
    }
    if (page->typeClass() == 1 && myBundle)
        source = QRectF(QPointF(-myBundle->bleedOffset()), QSizeF(myBundle->fullSize()));
    bool turned = false;
    if (page->type() & (FRONTCOVER | BACKCOVER)) {
        // A cover's PDF shows its sticker only.
        const ETPhotoFunAreaList stickers = myBundle ? myBundle->areas(DUMMYAREA, 3) : ETPhotoFunAreaList();
        if (stickers.isEmpty()) {
            qWarning().noquote() << "Kein DBI Aufkleber auf diesem Bundle gefunden.";
            return false;
        }
        const QRect sticker = stickers.first()->position().toFirstBuddyCoordinates().rect();
        source = QRectF(sticker);
        // A sticker taller than wide is laid on its side: 500 x 900 goes on paper of 99 x 55 mm
        // instead of 55 x 99.
        turned = sticker.width() < sticker.height();
    }

    // Declared before the painter, hence destroyed after it: painting has ended when the printer
    // is released, on an early return too.
    PrinterHold hold;
    QPrinter* printer = hold.printer;
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setFontEmbeddingEnabled(false);
    // 254 dots per inch are 10 per millimetre, so a scene unit of 0.1 mm is one dot.
    printer->setResolution(254);
    printer->setFullPage(true);
    printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    printer->setCreator(pdfCreator());
    printer->setOutputFileName(file.absoluteFilePath());
    // A tenth larger than the content each way: 2100 x 2970 units become 231 x 326.7 mm. The
    // centred target then leaves 105 units left and right and 148.5 above and below.
    QSizeF paper(source.width() * 1.1 / 10.0, source.height() * 1.1 / 10.0);
    if (turned)
        paper.transpose();
    printer->setPageSize(QPageSize(paper, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    const QRectF paperMM = printer->pageLayout().fullRect(QPageLayout::Millimeter);
    const QRectF pageArea(0, 0, paperMM.width() * 10.0, paperMM.height() * 10.0);
    QRectF target(QPointF(0, 0), source.size());
    target.moveCenter(pageArea.center());

    QPainter painter;
    if (!painter.begin(printer))
        return false;
    painter.save();
    ETRenderFlags::apply(&painter, flags);
    if (turned) {
        // Turning about the target's centre, which is also the paper's, keeps the content centred.
        const QPointF centre = target.center();
        painter.translate(centre);
        painter.rotate(-90);
        painter.translate(-centre);
        // One centimetre around the sticker is shown too.
        target.adjust(-100, -100, 100, 100);
        // Source and target grow alike, so the scale stays 1:1.
        source.adjust(-100, -100, 100, 100);
    }
    renderOutput(&painter, target, source, Qt::KeepAspectRatio);
    painter.restore();
    return painter.end();
}
