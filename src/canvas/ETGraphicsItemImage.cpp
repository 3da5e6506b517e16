/*
 * Draws a photo frame on the canvas and handles the mouse and drag-and-drop actions on it.
 * Painting on screen goes through a bitmap cache filled by renderImage(), while output, or a frame
 * larger than its device needs, draws the decoded photo directly through outputSource(). Without a
 * photo a painted landscape can stand in, and a file that is gone or too large is marked in red.
 * Each screen paint also looks for files that came back and queues the resulting document change
 * until after the drawing. The shadow is a separate item that has to be told of each change of
 * place, content or scene.
 */
#include "ETGraphicsItemImage.h"

#include "ETCanvasEditorAccess.h"
#include "ETConfigMemory.h"
#include "ETDecorationFading.h"
#include "ETDecorationRegistry.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsImageCache.h"
#include "ETOutputPixels.h"
#include "ETGraphicsItemShadow.h"
#include "ETGraphicsScene.h"
#include "ETImage.h"
#include "ETImageCache.h"
#include "ETImageCacheLoadMode.h"
#include "ETImageList.h"
#include "ETImageLoader.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETRenderFlags.h"

#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLinearGradient>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRadialGradient>
#include <QStyleOptionGraphicsItem>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

// Shared by all frames: setClock() writes through the reference and drawPlaceholder() reads it. An
// empty function means the system time.
std::function<QTime()>& placeholderClock()
{
    static std::function<QTime()> clock;
    return clock;
}

// Needs both the user's setting at 1 and a render without the LowQuality flag; the same answer
// also decides the smooth scaling of photos.
bool antialiased(int flags)
{
    return ETConfigMemory::instance()->useAntiAliasing() == 1 && !ETRenderFlags::has(flags, ETRenderFlags::LowQuality);
}

// One of the three keys is enough. Moving and releasing the mouse both ask here, so the swap
// cursor and the swap itself follow the same rule.
bool swapKeyHeld(Qt::KeyboardModifiers modifiers)
{
    // A window manager may take Alt-drags: Control and Shift do the same.
    return modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
}

} // namespace

// The shadow starts as a child of this item and becomes its sibling in attachToParent().
ETGraphicsItemImage::ETGraphicsItemImage(ETPhotoFunImageAbstract* area, QGraphicsItem* parent)
    : ETGraphicsItemAbstract(area, parent), myImageArea(area)
{
    myShadow = new ETGraphicsItemShadow(this);
    setAcceptDrops(true);
    setAcceptHoverEvents(true);
}

// The override cursor belongs to the application and would outlive an item deleted in the middle
// of a drag, so it is given back first. A shadow that is still a child leaves the child list when
// it is deleted here, so the base does not delete it a second time.
ETGraphicsItemImage::~ETGraphicsItemImage()
{
    restoreCursor();
    // Once attached the shadow is a sibling, which the base would not delete.
    delete myShadow;
}

// Replaces the time of day that places the sun in the empty frame, for all frames at once; an
// empty function brings the system time back.
void ETGraphicsItemImage::setClock(std::function<QTime()> clock)
{
    placeholderClock() = std::move(clock);
}

// Puts the item and its shadow under the same parent, which makes them siblings. From then on the
// shadow inherits nothing from this item, and the methods below have to pass changes on.
void ETGraphicsItemImage::attachToParent(QGraphicsItem* parent)
{
    setParentItem(parent);
    if (!myShadow)
        return;
    // Reparenting to null does not change an item's scene, so the shadow is brought into this
    // item's scene explicitly.
    if (scene() && myShadow->scene() != scene())
        scene()->addItem(myShadow);
    myShadow->setParentItem(parent);
    // Placed for the moment; its next update takes the owner's transform.
    myShadow->setTransform(QTransform::fromTranslate(10, 10));
}

// The cached bitmaps go first so that the next paint cannot pick up the old content. The tooltip
// is set after the base's update, which writes a tooltip of its own, and the shadow follows last,
// when the item is up to date.
void ETGraphicsItemImage::updateContent()
{
    ETGraphicsImageCache::instance()->removeImagesOf(myImageArea);
    ETGraphicsItemAbstract::updateContent();
    // The first case that applies wins: a picture the area has recorded as missing, then a photo
    // whose file is no longer on the disk, then a photo with too many pixels to decode. The limit
    // is shown in whole megapixels by integer division, so 150,500,000 pixels read as 150.
    if (const QString missing = myImageArea ? myImageArea->missingPicture() : QString(); !missing.isEmpty())
        setToolTip((ETImageLoader::isTooLarge(missing) ? tr("Bild zu groß (mehr als %1 Megapixel): %2")
                                                              .arg(ETImageLoader::largestPicturePixels() / 1000000)
                                                        : tr("Bild fehlt: %1"))
                       .arg(missing));
    else if (const QString gone = goneFile(); !gone.isEmpty())
        setToolTip(tr("Bild fehlt: %1").arg(gone));
    else if (ETImage* photo = myImageArea ? myImageArea->image() : nullptr;
             photo && ETImageLoader::isTooLarge(photo->absoluteFilePath()))
        setToolTip(tr("Bild zu groß (mehr als %1 Megapixel): %2")
                       .arg(ETImageLoader::largestPicturePixels() / 1000000)
                       .arg(photo->absoluteFilePath()));
    if (myShadow)
        myShadow->followOwner(this);
}

// The base moves the item first, so the shadow follows an owner that is already in its new place.
void ETGraphicsItemImage::updatePosition()
{
    ETGraphicsItemAbstract::updatePosition();
    if (myShadow)
        myShadow->followOwner(this);
}

// As a sibling the shadow would stay behind in the scene when its owner leaves, so it is removed
// as well.
void ETGraphicsItemImage::removeFromScene()
{
    ETGraphicsItemAbstract::removeFromScene();
    if (myShadow)
        myShadow->removeFromScene();
}

// A transform set here does not reach a sibling by itself; the shadow has to take it over.
void ETGraphicsItemImage::setItemTransform(const QTransform& transform)
{
    ETGraphicsItemAbstract::setItemTransform(transform);
    if (myShadow)
        myShadow->followOwner(this);
}

// Chooses between three sources: the cached bitmap on screen, the decoded photo for output or very
// large frames, and a picture of its own for a fading or an empty frame. The quality warning is
// laid over the result.
void ETGraphicsItemImage::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const int flags = ETRenderFlags::of(painter);
    if (!ETRenderFlags::has(flags, ETRenderFlags::Content) || ETRenderFlags::has(flags, ETRenderFlags::TextOnly))
        return;
    painter->save();
    // With the WithBleed flag the last argument is false, otherwise true.
    if (ETFotoBookPageBundle* spread = bundle())
        clipToBundle(this, painter, spread, !ETRenderFlags::has(flags, ETRenderFlags::WithBleed));
    const QRectF r = boundingRect();
    // Device pixels per item unit, taken from the painter's full transform. At a detail of 0.5 a
    // frame of 800 x 600 units needs 400 x 300 pixels. Without a style option the item's own size
    // is used.
    const double detail =
        option ? QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform()) : 1.0;
    const QSize pixels(static_cast<int>(std::lround(r.width() * detail)),
                       static_cast<int>(std::lround(r.height() * detail)));
    painter->setRenderHint(QPainter::Antialiasing, antialiased(flags));
    QImage picture;
    // A frame far larger than the output (the view, the page) draws as for
    // output: the decoded photo straight onto it, and pictures of its own
    // (a fading's, the empty frame's) no larger than the output needs.
    const bool beyondOutput = ETOutputPixels::exceeds(painter, pixels);
    const QSize ownPixels = ETOutputPixels::bounded(painter, pixels);
    // Runs before the cache is asked: it may drop a bitmap that still carries the missing mark,
    // and this same paint then renders a new one.
    if (ETRenderFlags::has(flags, ETRenderFlags::Screen))
        lookForReturnedFile();
    if (ETRenderFlags::has(flags, ETRenderFlags::Screen) && !beyondOutput) {
        // The pixel size is part of the key, so a changed zoom asks for a new bitmap. A null
        // picture is not stored, so the next paint tries again instead of keeping an empty frame.
        picture = ETGraphicsImageCache::instance()->image(myImageArea, 1, pixels);
        if (picture.isNull()) {
            picture = renderImage(pixels, flags);
            if (!picture.isNull())
                ETGraphicsImageCache::instance()->insert(myImageArea, 1, pixels, picture);
        }
    } else if (myImageArea && myImageArea->image()) {
        // Output: the cache's decoded picture drawn straight into the frame;
        // only a fading needs a picture of its own to lay its mask over.
        QRectF sourceRect;
        // Asks with the unbounded size, since the photo is drawn straight from its decoded pixels;
        // sourceRect receives the visible part in those pixels.
        const QImage source = outputSource(pixels, flags, &sourceRect);
        if (!source.isNull() && myImageArea->fading()) {
            picture = croppedPicture(source, sourceRect, ownPixels, flags);
        } else if (!source.isNull()) {
            // The smoothing is the photo's alone.
            const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
            painter->setRenderHint(QPainter::SmoothPixmapTransform, antialiased(flags));
            painter->drawImage(r, source, sourceRect);
            painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        }
    } else {
        // Reached without a photo: renderImage() gives the placeholder if the flags ask for it,
        // else a null picture and nothing is drawn.
        picture = renderImage(ownPixels, flags);
    }
    if (!picture.isNull())
        painter->drawImage(r, picture, QRectF(picture.rect()));
    if (myImageArea && myImageArea->image() && myImageArea->page() && myImageArea->qualityLevel() == 0
        && !ETRenderFlags::has(flags, ETRenderFlags::NoQualityWarning)) {
        const QPixmap warning = qualityWarningPixmap(500);
        // The warning takes 40 percent of the shorter side, centred. A frame of 400 x 200 at the
        // origin gives min(160, 80) = 80, so the symbol covers (160, 60) to (240, 140).
        const double side = std::min(r.width() / 2.5, r.height() / 2.5);
        const QRectF square(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
        // The symbol is drawn smaller than its picture: smoothed, its edges
        // do not break into steps.
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter->drawPixmap(square, warning, QRectF(warning.rect()));
    }
    painter->restore();
}

// Picks the stored size of the photo to load for a frame of the given pixel size. Callers make
// sure that there is an area. Thumbnails wins over FullResolution when both flags are set.
ETImageCacheSizeDescription ETGraphicsItemImage::sourceClass(const QSize& size, int flags) const
{
    if (ETRenderFlags::has(flags, ETRenderFlags::Thumbnails))
        return ETImageCacheSizeThumbnail;
    if (ETRenderFlags::has(flags, ETRenderFlags::FullResolution))
        return ETImageCacheSizeFull;
    const QSize pixelSize = myImageArea->imageSize();
    const QRectF visible = myImageArea->visibleImageRect();
    const int maxP = std::max(pixelSize.width(), pixelSize.height());
    const int maxV = static_cast<int>(std::max(visible.width(), visible.height()));
    const int maxS = std::max(size.width(), size.height());
    // Compares the visible part, scaled as if the picture's longer side were 500 pixels, with 1.5
    // times the frame's longer side. A fully visible 4000 x 3000 photo gives 500: a 300 pixel
    // frame asks for 450 and gets Midres, a 400 pixel frame asks for 600 and gets Hires. Showing
    // half of the width leaves 250, so the 300 pixel frame needs Hires too. An unknown picture
    // size ends in Midres.
    if (maxP > 0 && 500.0 / maxP * maxV < maxS * 1.5)
        return ETImageCacheSizeHires;
    return ETImageCacheSizeMidres;
}

// Cuts the visible part out of the decoded photo and applies the fading to it. sourceRect is in
// pixels of source. The result can differ in size from the size asked for, so callers scale it
// while drawing.
QImage ETGraphicsItemImage::croppedPicture(const QImage& source, const QRectF& sourceRect, const QSize& size,
                                           int flags) const
{
    QImage result;
    // For a frame 1000 pixels wide, a visible part of 3000 source pixels is over 1500 and is
    // reduced to 1500, while one of 1400 is copied as it is. The width alone decides.
    if (sourceRect.width() > 1.5 * size.width()) {
        // Very large sources are reduced once instead of being kept at source size.
        result = QImage(QSize(static_cast<int>(std::lround(size.width() * 1.5)),
                              static_cast<int>(std::lround(size.height() * 1.5))),
                        QImage::Format_ARGB32);
        // A new QImage holds undefined pixels until it is filled.
        result.fill(Qt::transparent);
        QPainter painter(&result);
        painter.setRenderHint(QPainter::Antialiasing, antialiased(flags));
        painter.setRenderHint(QPainter::SmoothPixmapTransform, antialiased(flags));
        painter.drawImage(QRectF(result.rect()), source, sourceRect);
    } else {
        // Both branches end in a format with an alpha channel, which the fading can then change.
        result = source.copy(sourceRect.toRect()).convertToFormat(QImage::Format_ARGB32);
    }
    // Works in place on the cut-out part, so the fading spans what the frame shows and not the
    // whole photo. The painter above has ended with its block by then.
    if (auto* fading = dynamic_cast<ETDecorationFading*>(myImageArea->fading()))
        fading->applyToImage(&result, ETRenderFlags::has(flags, ETRenderFlags::Synchronous) ? 4 : 3);
    return result;
}

// Builds the picture of the frame: the placeholder, the mark for a photo too large to decode, or
// the cropped photo. A null result means that there is nothing to draw, because the size is empty,
// no placeholder is wanted or the photo gave no pixels.
QImage ETGraphicsItemImage::renderImage(const QSize& size, int flags) const
{
    if (!myImageArea || size.width() <= 0 || size.height() <= 0)
        return QImage();
    const bool synchronous = ETRenderFlags::has(flags, ETRenderFlags::Synchronous);
    ETImage* photo = myImageArea->image();
    if (!photo && !ETRenderFlags::has(flags, ETRenderFlags::EmptyPlaceholders))
        return QImage();
    if (!photo) {
        QImage result(size, QImage::Format_ARGB32);
        result.fill(Qt::transparent);
        QPainter painter(&result);
        painter.setRenderHint(QPainter::Antialiasing, antialiased(flags));
        drawPlaceholder(&painter, size, true);
        // A frame that knows the name of its missing picture shows it on top of the landscape; a
        // frame that was left empty shows the landscape alone.
        if (const QString missing = myImageArea->missingPicture(); !missing.isEmpty())
            drawMissingMark(&painter, size, QFileInfo(missing).fileName(), ETImageLoader::isTooLarge(missing));
        return result;
    }
    const int mode = synchronous ? LOAD_NOW_UNCACHED : BACKGROUND_HIGH;
    // The ImageVariant4 flag overrides the variant the area itself asks for; outputRequest()
    // follows the same rule.
    const int variant = ETRenderFlags::has(flags, ETRenderFlags::ImageVariant4) ? 4 : myImageArea->flags();
    const QSize pixelSize = myImageArea->imageSize();
    const QRectF visible = myImageArea->visibleImageRect();
    // A whole picture of more pixels than the program decodes cannot be
    // ordered: on the screen it is marked where it lies, as in a frame read
    // from a project, not left a plain grey the user cannot place.
    const qint64 largest = ETImageLoader::largestPicturePixels();
    // The product needs 64 bits: 50,000 x 50,000 is 2,500,000,000 and would overflow an int. A
    // limit of 0 switches the test off. The file itself is asked about only after the known size
    // has exceeded the limit.
    if (ETRenderFlags::has(flags, ETRenderFlags::Screen) && largest > 0
        && qint64(pixelSize.width()) * pixelSize.height() > largest
        && ETImageLoader::isTooLarge(photo->absoluteFilePath())) {
        QImage result(size, QImage::Format_ARGB32);
        result.fill(Qt::transparent);
        QPainter painter(&result);
        painter.setRenderHint(QPainter::Antialiasing, antialiased(flags));
        drawPlaceholder(&painter, size, true);
        drawMissingMark(&painter, size, photo->fileInfo().fileName(), true);
        return result;
    }
    const QImage source = photo->cachedImage(sourceClass(size, flags), mode, variant, nullptr);
    // A width of 0 would make the division below meaningless.
    if (source.isNull() || pixelSize.width() <= 0)
        return QImage();
    // Converts from the photo's full size to the decoded one. A photo 4000 wide decoded at 1000
    // gives k = 0.25, so a visible part starting at x = 800 and 2000 wide becomes 200 and 500 in
    // the source.
    const double k = double(source.width()) / pixelSize.width();
    const QRectF sourceRect(visible.x() * k, visible.y() * k, visible.width() * k, visible.height() * k);
    QImage result = croppedPicture(source, sourceRect, size, flags);
    // A photo whose file went from the disk while it is shown: the decoded
    // picture still shows, under the mark of a missing picture.
    if (ETRenderFlags::has(flags, ETRenderFlags::Screen) && !result.isNull()) {
        const QString gone = goneFile();
        // Remembers, even from this const method, that the bitmap about to be cached carries the
        // mark. lookForReturnedFile() relies on it to know when that bitmap has to go.
        myDrawnGone = !gone.isEmpty();
        if (myDrawnGone) {
            QPainter painter(&result);
            // Measured by the result's own size, which need not be the size asked for.
            drawMissingMark(&painter, result.size(), QFileInfo(gone).fileName());
        }
    }
    return result;
}

// Handles two separate cases: a photo still held by the frame whose file had gone, and a picture
// the frame could not load and knows by name alone. Changes to the document are queued, because
// this runs inside paint().
void ETGraphicsItemImage::lookForReturnedFile()
{
    if (!myImageArea)
        return;
    // goneFile() is also empty when the frame no longer has a photo, so an outdated mark is
    // dropped in that case too.
    if (myDrawnGone && goneFile().isEmpty()) {
        myDrawnGone = false;
        ETGraphicsImageCache::instance()->removeImagesOf(myImageArea);
        // The document may hold a picture its project file lacks now; told
        // after the drawing.
        ETPhotoFunPage* page = myImageArea->page();
        // Goes from the page through its page list to the document; each link may be null, and
        // then nobody is told.
        ETPhotoFunModel* document = page && page->model() ? page->model()->model() : nullptr;
        ETImage* photo = myImageArea->image();
        if (document && photo) {
            // The pointer turns null if the document is deleted before the queued call runs, and
            // the path is copied so that the call does not depend on the photo still existing.
            QPointer<ETPhotoFunModel> shown(document);
            const QString file = photo->absoluteFilePath();
            QMetaObject::invokeMethod(
                document,
                [shown, file] {
                    if (shown)
                        shown->notePictureBack(file);
                },
                Qt::QueuedConnection);
        }
    }
    const QString missing = myImageArea->missingPicture();
    if (missing.isEmpty())
        return;
    // A file the frame refused as it is (too large) is not offered again at
    // every paint, only once it changed.
    const QFileInfo file(missing);
    // A folder of the same name does not count as the picture.
    if (!file.isFile() || myImageArea->missingPictureRefused(file))
        return;
    // Not while drawing: the frame's change redraws it.
    QPointer<ETPhotoFunImageAbstract> area(myImageArea);
    // Until the queued call has run, further paints can queue it again; the frame may also be
    // deleted in between, hence the guarded pointer.
    QMetaObject::invokeMethod(
        myImageArea,
        [area] {
            if (area)
                area->takeBackMissingPicture();
        },
        Qt::QueuedConnection);
}

// Gives the path of the photo's file if it no longer exists, and an empty string if it does or if
// there is no photo or path. Asks the disk at each call.
QString ETGraphicsItemImage::goneFile() const
{
    ETImage* photo = myImageArea ? myImageArea->image() : nullptr;
    const QString path = photo ? photo->absoluteFilePath() : QString();
    return !path.isEmpty() && !QFileInfo::exists(path) ? path : QString();
}

// Describes the decoded picture that output of this size needs, without loading it. On false the
// request is left untouched.
bool ETGraphicsItemImage::outputRequest(const QSize& size, int flags, ETImageCacheRequest* request) const
{
    ETImage* photo = myImageArea ? myImageArea->image() : nullptr;
    if (!photo || !request || size.width() <= 0 || size.height() <= 0)
        return false;
    const QSize pixelSize = myImageArea->imageSize();
    const QRectF visible = myImageArea->visibleImageRect();
    // Both the scale below and the one in outputSource() divide by these values.
    if (pixelSize.width() <= 0 || visible.width() <= 0 || visible.height() <= 0)
        return false;
    const ETImageCacheSizeDescription sizeClass = sourceClass(size, flags);
    int variant = ETRenderFlags::has(flags, ETRenderFlags::ImageVariant4) ? 4 : myImageArea->flags();
    if (ETRenderFlags::has(flags, ETRenderFlags::Synchronous) && sizeClass == ETImageCacheSizeFull) {
        // Output pixels per photo pixel, taken from the more demanding side so that neither falls
        // short. A visible part of 4000 x 2500 printed at 1000 x 500 gives 0.25 and 0.2, so 0.25
        // counts. It lets a synchronous full-size load decode no more detail than the output can
        // use.
        const double needed = std::max(size.width() / visible.width(), size.height() / visible.height());
        variant = ETImageCache::withDecodingEighths(variant, ETImageCache::eighthsFor(photo, needed));
    }
    request->image = photo;
    request->sizeClass = sizeClass;
    request->effects = variant;
    request->metaData = photo->metaData();
    return true;
}

// Returns the whole decoded photo and reports the visible part through sourceRect, which may be
// null. Cropping is left to the caller, so no second large copy is made for a plain photo.
QImage ETGraphicsItemImage::outputSource(const QSize& size, int flags, QRectF* sourceRect) const
{
    ETImageCacheRequest request;
    if (!outputRequest(size, flags, &request))
        return QImage();
    const bool synchronous = ETRenderFlags::has(flags, ETRenderFlags::Synchronous);
    // The render of the scene may have decoded it already (or found it
    // unreadable: then it is not tried again).
    QImage source;
    const auto* canvas = qobject_cast<const ETGraphicsScene*>(scene());
    // Only synchronous output asks the scene for a prepared picture. A true answer with a null
    // source is final and leads to the return below.
    if (!synchronous || !canvas || !canvas->preparedPicture(request, &source))
        source = request.image->cachedImage(request.sizeClass, synchronous ? LOAD_NOW : BACKGROUND_HIGH,
                                            request.effects, nullptr);
    if (source.isNull())
        return QImage();
    const QSize pixelSize = myImageArea->imageSize();
    const QRectF visible = myImageArea->visibleImageRect();
    // The same conversion as in renderImage(); outputRequest() has already turned down a width of
    // 0.
    const double k = double(source.width()) / pixelSize.width();
    if (sourceRect)
        *sourceRect = QRectF(visible.x() * k, visible.y() * k, visible.width() * k, visible.height() * k);
    return source;
}

// Paints the empty frame's landscape from back to front: sky, ground, mountains, sun, border. It
// starts at (0, 0), so callers move the painter to the place they need. The colours are partly
// transparent and let the background through.
void ETGraphicsItemImage::drawPlaceholder(QPainter* painter, const QSize& size, bool withSun)
{
    const QRect r(QPoint(0, 0), size);
    const int w = std::max(1, r.width() / 40);
    // Lies at about three quarters of the height: for 400 x 300 the centre is at y = 149, and 1.5
    // x 149 gives 223.
    const int horizon = static_cast<int>(1.5 * r.center().y());
    painter->save();
    painter->setPen(Qt::NoPen);
    QLinearGradient sky(0, r.top(), 0, horizon);
    sky.setColorAt(0, QColor(122, 113, 153, 140));
    sky.setColorAt(1, QColor(209, 194, 235, 140));
    painter->fillRect(QRect(r.x(), r.y(), r.width(), horizon), sky);
    QLinearGradient ground(0, horizon, 0, r.bottom());
    ground.setColorAt(0, QColor(139, 125, 158, 140));
    ground.setColorAt(1, QColor(215, 166, 110, 140));
    painter->fillRect(QRect(r.x(), r.y() + horizon, r.width(), r.height() - horizon), ground);

    // Pairs of a fraction of the width and a height above the horizon as a fraction of the
    // horizon's y. In a 400 x 300 frame {0.85, 0.24} becomes x = 340 and y = 224 - 223 x 0.24,
    // about 170.
    static const double ridge[][2] = {{0, 0.1},      {0.1, 0.15}, {0.2, 0.17},   {0.25, 0.167}, {0.3, 0.16},
                                      {0.4, 0.14},   {0.5, 0.05}, {0.6, 0.054},  {0.625, 0.1},  {0.65, 0.12},
                                      {0.7, 0.2},    {0.725, 0.21}, {0.75, 0.205}, {0.775, 0.2175}, {0.8, 0.22},
                                      {0.85, 0.24},  {0.9, 0.21}, {1.0, 0.15}};
    // The foot of the mountains is one pixel below the horizon and so overlaps the ground.
    const double b = r.y() + horizon + 1;
    QPainterPath mountains(QPointF(0, b));
    for (const auto& point : ridge)
        mountains.lineTo(r.width() * point[0], b - horizon * point[1]);
    mountains.lineTo(r.width(), b);
    mountains.closeSubpath();
    QLinearGradient rock(0, r.top(), 0, horizon);
    rock.setColorAt(0, QColor(89, 75, 98, 140));
    rock.setColorAt(1, QColor(139, 125, 158, 140));
    painter->fillPath(mountains, rock);

    if (withSun) {
        const QTime now = placeholderClock() ? placeholderClock()() : QTime::currentTime();
        // Each hour counts 15 degrees, with noon at 180. The strict limits show the sun from 7 to
        // 17 o'clock; 6 gives 90 and 18 gives 270, and both leave it out.
        const int angle = now.hour() * 15;
        if (angle > 90 && angle < 270) {
            const int radius = std::max(1, std::min(r.height() / 4, r.width() / 3));
            const QPoint c = r.center();
            const double a = angle * std::numbers::pi / 180.0;
            // The sun moves on an ellipse of 0.7 times the centre's coordinates, from left in the
            // morning to right in the evening. At noon the cosine is -1, so in a 400 x 300 frame y
            // = 149 - 104 = 45.
            const QPoint sun(static_cast<int>(c.x() + static_cast<int>(0.7 * c.x()) * std::sin(-a)),
                             static_cast<int>(c.y() + static_cast<int>(0.7 * c.y()) * std::cos(a)));
            QRadialGradient glow(sun, radius);
            glow.setColorAt(0, QColor(255, 245, 200, 140));
            // The colour changes between 0.4 and 0.43 of the radius, which gives the disc its
            // edge; beyond that the glow thins out.
            glow.setColorAt(0.4, QColor(255, 245, 200, 140));
            glow.setColorAt(0.43, QColor(255, 213, 75, 140));
            glow.setColorAt(0.6, QColor(255, 213, 75, 25));
            glow.setColorAt(1.0, QColor(255, 213, 75, 15));
            painter->setBrush(glow);
            painter->drawEllipse(QPointF(sun), radius, radius);
        }
    }

    QLinearGradient frame(r.topLeft(), r.bottomRight());
    frame.setColorAt(0, QColor(255, 255, 255, 200));
    frame.setColorAt(1, QColor(30, 30, 30, 150));
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(QBrush(frame), w));
    // The pen is centred on the line, so half its width is taken off each side to keep the border
    // inside. A 400 wide frame has a pen of 10 and an inset of 5.
    painter->drawRect(r.adjusted(w / 2, w / 2, -(w / 2), -(w / 2)));
    painter->restore();
}

// Lays a red tint, hatching and a border over whatever is already drawn, then a label if there is
// room. tooLarge changes the label's first line and nothing else.
void ETGraphicsItemImage::drawMissingMark(QPainter* painter, const QSize& size, const QString& fileName,
                                          bool tooLarge)
{
    const QRect r(QPoint(0, 0), size);
    if (r.isEmpty())
        return;
    const QColor red(200, 20, 20);
    painter->save();
    painter->fillRect(r, QColor(red.red(), red.green(), red.blue(), 60));
    painter->fillRect(r, QBrush(QColor(red.red(), red.green(), red.blue(), 120), Qt::BDiagPattern));
    const int w = std::max(2, std::min(r.width(), r.height()) / 25);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(red, w));
    // An outline drawn from a QRect reaches one pixel past its right and bottom edge, hence the
    // extra 1 on those sides.
    painter->drawRect(r.adjusted(w / 2, w / 2, -(w / 2) - 1, -(w / 2) - 1));

    // The text only where it can be read.
    const int pixels = std::min(r.height() / 8, r.width() / 14);
    if (pixels >= 6) {
        QFont font = painter->font();
        font.setPixelSize(pixels);
        font.setBold(true);
        painter->setFont(font);
        const QFontMetrics metrics(font);
        // Leaves room for the border and the label's padding. Shortening in the middle keeps the
        // beginning of the name and its extension.
        const QString name = metrics.elidedText(fileName, Qt::ElideMiddle, r.width() - 4 * w - 2 * pixels);
        const QString text = (tooLarge ? tr("Bild zu groß") : tr("Bild fehlt")) + QLatin1Char('\n') + name;
        QRect box = metrics.boundingRect(r.adjusted(2 * w, 2 * w, -2 * w, -2 * w), Qt::AlignCenter, text);
        box.adjust(-pixels / 2, -pixels / 4, pixels / 2, pixels / 4);
        box.moveCenter(r.center());
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(255, 255, 255, 220));
        painter->drawRoundedRect(box, pixels / 3.0, pixels / 3.0);
        painter->setPen(red);
        painter->drawText(box, Qt::AlignCenter, text);
    }
    painter->restore();
}

// drawPlaceholder() paints from the origin, so the painter is moved to the rectangle's corner and
// put back afterwards.
void ETGraphicsItemImage::drawEmptyImage(QPainter* painter, const QRect& rect, int flags)
{
    Q_UNUSED(flags);
    painter->save();
    painter->translate(rect.topLeft());
    drawPlaceholder(painter, rect.size());
    painter->restore();
}

// The caller owns the result, which is null without a photo. The data carries the file's URL, not
// its pixels.
QMimeData* ETGraphicsItemImage::createDragData() const
{
    ETImage* photo = myImageArea ? myImageArea->image() : nullptr;
    if (!photo)
        return nullptr;
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(photo->absoluteFilePath())});
    return data;
}

// Accepts what the editor allows on this area, except on a background picture.
void ETGraphicsItemImage::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    ETCanvasEditorAccess* editor = ETCanvasEditorAccess::instance();
    if (myImageArea && myImageArea->areaType() != IMAGEBACKGROUNDAREA && event->dropAction() != Qt::IgnoreAction
        && editor->canDropOnArea(myImageArea, event->mimeData())) {
        if (editor->swapSourceArea()) {
            // A drag that started from another frame is offered as a swap through the link action.
            // accept() keeps that action, whereas acceptProposedAction() would set the proposed
            // one again.
            event->setDropAction(Qt::LinkAction);
            event->accept();
        } else {
            event->acceptProposedAction();
        }
        return;
    }
    event->ignore();
}

void ETGraphicsItemImage::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!myImageArea)
        return;
    ETCanvasEditorAccess* editor = ETCanvasEditorAccess::instance();
    const QMimeData* data = event->mimeData();
    // Fadings are tried before pictures and may also land on a background area; the cast turns
    // away decorations of other kinds.
    auto* fading = dynamic_cast<ETDecorationFading*>(
        ETAbstractDecoration::decodeClipartOrFading(ETDecorationRegistry::instance()->fadings(), data));
    if (fading) {
        editor->setFading(myImageArea, fading);
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    if (ETImageList::canDecodeMimeData(data) && event->dropAction() != Qt::IgnoreAction
        && myImageArea->areaType() != IMAGEBACKGROUNDAREA) {
        editor->dropImagesOnArea(myImageArea, ETImageList(data));
        event->acceptProposedAction();
    }
}

// Finds the frame that would trade photos with this one at the given scene position, or null. Used
// both for the cursor during a drag and for the swap on release, so the two agree.
ETPhotoFunImageAbstract* ETGraphicsItemImage::swapTarget(const QPointF& scenePos, bool swapKey) const
{
    auto* canvas = qobject_cast<ETGraphicsScene*>(scene());
    if (!canvas)
        return nullptr;
    const ETPhotoFunAreaList under = canvas->areasAt(scenePos);
    ETPhotoFunImageAbstract* target = nullptr;
    for (ETPhotoFunArea* area : under.filterByType(IMAGEAREA)) {
        if (area != myImageArea) {
            target = dynamic_cast<ETPhotoFunImageAbstract*>(area);
            break;
        }
    }
    // A background picture is a target only with a swap key held and no other picture frame at
    // that point.
    if (!target && swapKey) {
        for (ETPhotoFunArea* area : under.filterByType(IMAGEBACKGROUNDAREA)) {
            target = dynamic_cast<ETPhotoFunImageAbstract*>(area);
            break;
        }
    }
    // A frame off every page cannot take the photo, nor one whose page takes
    // no pictures: the editor answers as for this photo dropped on it.
    if (!target || !target->page())
        return nullptr;
    // Built just to ask the editor and deleted again on return.
    const std::unique_ptr<QMimeData> photo(createDragData());
    if (!photo || !ETCanvasEditorAccess::instance()->canDropOnArea(target, photo.get()))
        return nullptr;
    return target;
}

// The application keeps its override cursors on a stack. The flag makes sure that one restore
// answers one set; an additional restore would remove a cursor set elsewhere.
void ETGraphicsItemImage::restoreCursor()
{
    if (!myOverrideCursor)
        return;
    QApplication::restoreOverrideCursor();
    myOverrideCursor = false;
}

// Dragging moves the photo inside its frame. Outside the frame it can show the swap cursor, and
// outside the view, with a swap key held, it turns into a drag-and-drop.
void ETGraphicsItemImage::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!myImageArea || !myImageArea->image())
        return;
    const QPointF delta = event->pos() - event->lastPos();
    // The gesture opens with the first movement rather than the press, so a plain click does not
    // start one; mouseReleaseEvent() closes it.
    if (!myDraggingContent) {
        myDraggingContent = true;
        ETCanvasEditorAccess::instance()->beginGesture();
    }
    ETCanvasEditorAccess::instance()->moveContent(myImageArea, QPoint(qRound(delta.x()), qRound(delta.y())));
    const bool inside = boundingRect().contains(event->pos());
    const bool swapKey = swapKeyHeld(event->modifiers());
    if (!inside && swapTarget(event->scenePos(), swapKey)) {
        // Moves over a target keep coming, but the cursor is set once until restoreCursor() resets
        // the flag.
        if (!myOverrideCursor) {
            if (auto* canvas = qobject_cast<ETGraphicsScene*>(scene()))
                canvas->showSwapCursor();
            myOverrideCursor = true;
        }
        event->accept();
        return;
    }
    restoreCursor();
    if (!scene() || scene()->views().isEmpty() || !swapKey)
        return;
    QGraphicsView* view = scene()->views().first();
    const QPoint inView = view->mapFromScene(event->scenePos());
    // As long as the pointer is within the visible view, moving the content is enough.
    if (view->rect().contains(inView))
        return;
    auto* drag = new QDrag(view);
    // The drag takes ownership of the data.
    drag->setMimeData(createDragData());
    drag->setPixmap(QPixmap::fromImage(myImageArea->image()->cachedImage(ETImageCacheSizeThumbnail, LOAD_NOW_UNCACHED,
                                                                          myImageArea->flags(), nullptr)));
    // Returns when the drag has ended; copying is the default action.
    drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
    delete drag;
    event->accept();
}

// Swaps if the button is released outside the frame over a valid target. The swap comes before
// endGesture(), so it still belongs to the gesture that the movement opened.
void ETGraphicsItemImage::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (myImageArea && myImageArea->image() && !boundingRect().contains(event->pos())) {
        if (ETPhotoFunImageAbstract* target = swapTarget(event->scenePos(), swapKeyHeld(event->modifiers()))) {
            ETCanvasEditorAccess::instance()->swapImages(myImageArea, target);
            event->accept();
        }
    }
    restoreCursor();
    // Without a preceding move no gesture is open, and none is ended.
    if (myDraggingContent) {
        myDraggingContent = false;
        ETCanvasEditorAccess::instance()->endGesture();
    }
    ETGraphicsItemAbstract::mouseReleaseEvent(event);
}

// Opens the editor for this item's area, or for the current area if the item has none; with
// neither, nothing happens.
void ETGraphicsItemImage::mouseDoubleClickEvent(QGraphicsSceneMouseEvent*)
{
    ETPhotoFunArea* target = area() ? area() : ETCanvasEditorAccess::instance()->currentArea();
    if (!target)
        return;
    ETCanvasEditorAccess::instance()->editContent(target);
}
