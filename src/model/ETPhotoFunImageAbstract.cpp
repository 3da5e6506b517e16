/*
 * Keeps a picture cropped inside a frame. The crop is the photo's top-left corner relative to the
 * frame plus a scale from picture pixels to frame units; visible part, resolution and minimum
 * scale are computed from these. setImage() swaps the picture together with its book reference and
 * signal connections but leaves the crop alone, so callers fit or restore it themselves. Moving,
 * zooming and resizing work towards a photo that covers the frame. A picture found broken leaves
 * its path behind as a marker, from which takeBackMissingPicture() can bring it back.
 */
#include "ETPhotoFunImageAbstract.h"

#include "ETAbstractDecoration.h"
#include "ETAreaView.h"
#include "ETCanvasMaker.h"
#include "ETConfigEditor.h"
#include "ETEditImageManipulator.h"
#include "ETImage.h"
#include "ETImageCacheEffects.h"
#include "ETImageCacheLoadMode.h"
#include "ETImageLoader.h"
#include "ETItemRegistry.h"
#include "ETLogger.h"
#include "ETMetaData.h"
#include "ETPhotoFunPage.h"
#include "ETQualityScale.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

// Queued connections of pictures carry both value types by these names.
int registerPictureValueTypes()
{
    qRegisterMetaType<ETImageCacheSizeDescription>("ETImageCacheSizeDescription");
    return qRegisterMetaType<ETImageFXs>("ETImageFXs");
}

// The initialiser does the registering once, as the program loads; Qt cannot queue a signal whose
// argument types are unregistered.
const int RegisteredPictureValueTypes = registerPictureValueTypes();

// Direction of a frame side's change: 0 unchanged, 1 shrinking, 2 growing.
int frameSideDirection(int oldExtent, int newExtent)
{
    if (oldExtent == newExtent)
        return 0;
    return oldExtent > newExtent ? 1 : 2;
}

} // namespace

ETPhotoFunImageAbstract::ETPhotoFunImageAbstract(const ETPhotoFunPosition& position, int useABK, int changeable)
    : ETPhotoFunArea(position, changeable), myUseABK(useABK)
{
    init();
}

ETPhotoFunImageAbstract::ETPhotoFunImageAbstract(ETPhotoFunPage* page, const QRect& rect, int rotation,
                                                 int changeable)
    : ETPhotoFunArea(page, rect, rotation, changeable), myUseABK(1)
{
    init();
}

void ETPhotoFunImageAbstract::init()
{
    Q_UNUSED(RegisteredPictureValueTypes);
    // Made with the area, except while a document is read (see view()).
    if (!ETCanvasMaker::defersItems())
        view();
}

ETPhotoFunImageAbstract::~ETPhotoFunImageAbstract()
{
    // A dying area tells nobody about its last changes.
    setSignalsEnabled(false);
    // Gives back the picture's book reference and cuts its connections. It still uses myItem, so
    // it has to come before the delete.
    clearContent();
    reset();
    delete myItem;
    myItem = nullptr;
}

void ETPhotoFunImageAbstract::reset()
{
    ETPhotoFunArea::reset();
    setImage(nullptr);
}

void ETPhotoFunImageAbstract::moveContent(const QPoint& offset)
{
    movePhoto(QPointF(offset));
}

void ETPhotoFunImageAbstract::zoomIn()
{
    if (canZoomIn())
        zoom(1.05);
}

void ETPhotoFunImageAbstract::zoomOut()
{
    // The factor is 1 / 1.05, so one step out undoes the scale of one step in.
    if (canZoomOut())
        zoom(0.9523809523809523);
}

bool ETPhotoFunImageAbstract::canZoomIn() const
{
    // resolution() is picture pixels per frame unit, so zooming in ends once a pixel is spread
    // over 20 units. Its -1 for an unusable size refuses as well.
    return myImage && resolution() > 0.05;
}

bool ETPhotoFunImageAbstract::canZoomOut() const
{
    // Compared with a tolerance, because repeated multiplication rarely lands exactly on the
    // minimum.
    return myImage && std::abs(myScale - minimumScale()) >= 0.001;
}

bool ETPhotoFunImageAbstract::canZoom(double factor) const
{
    return factor > 1.0 ? canZoomIn() : canZoomOut();
}

void ETPhotoFunImageAbstract::zoom(double factor)
{
    const double minimum = minimumScale();
    // Shortens the step to end at the smallest covering scale: from 1.02 with a minimum of 1.0, a
    // step out would reach 0.971, so the factor becomes 0.980.
    if (myScale * factor < minimum)
        factor = minimum / myScale;
    const QSize before = scaledImageSize();
    // Scaling happens about the top-left corner, so the photo is shifted to keep its centre in
    // place. A photo 1000 wide at x -100 has its centre at 400; at factor 1.05 the centre would be
    // at 425, so the shift is -25.
    const QPointF centre(before.width() / 2 + myPhotoTopLeft.x(), before.height() / 2 + myPhotoTopLeft.y());
    const QSize after = before * factor;
    const QPointF moved(after.width() / 2 + myPhotoTopLeft.x(), after.height() / 2 + myPhotoTopLeft.y());
    // The move is tested against the photo at its old scale.
    movePhoto(centre - moved);
    myScale *= factor;
    emitContentChanged();
    const QSize scaled = scaledImageSize();
    const QRectF frame(QPointF(0, 0), QSizeF(position().size()));
    // If the photo at its new scale leaves part of the frame bare, the crop gives way to a centred
    // one.
    if (scaled.isEmpty() || !QRectF(myPhotoTopLeft, QSizeF(scaled)).contains(frame))
        centerContent();
}

void ETPhotoFunImageAbstract::centerContent()
{
    if (!myImage)
        return;
    const QSize scaled = scaledImageSize();
    // A picture without a usable size, or one scaled down to nothing, is let go, and the frame
    // ends up empty.
    if (scaled.width() <= 0 || scaled.height() <= 0) {
        clearContent();
        return;
    }
    const QSize frame = position().size();
    // A photo larger than the frame gets a negative corner: 1200 in a frame of 1000 starts at
    // -100. The integer halves keep the corner on whole units.
    myPhotoTopLeft = QPointF((frame.width() - scaled.width()) / 2, (frame.height() - scaled.height()) / 2);
}

void ETPhotoFunImageAbstract::fitContent()
{
    if (!myImage) {
        myScale = 1.0;
        return;
    }
    myScale = minimumScale();
    centerContent();
}

void ETPhotoFunImageAbstract::clearContent()
{
    // Letting go of the photo also cuts its connections to this area.
    setImage(nullptr);
    setMissingPicture(QString());
    if (myItem)
        myItem->setAreaToolTip(QString());
}

void ETPhotoFunImageAbstract::setMissingPicture(const QString& absoluteFilePath)
{
    if (absoluteFilePath == myMissingPicture)
        return;
    myMissingPicture = absoluteFilePath;
    // A new marker voids the earlier refusal, so missingPictureRefused() answers false until the
    // next one.
    myRefusedPath.clear();
    emitContentChanged();
}

bool ETPhotoFunImageAbstract::isChangeableOrFilled() const
{
    return ETPhotoFunArea::isChangeableOrFilled() || !missingPicture().isEmpty();
}

// Tries to show the marked file again and returns whether it does. A file that is absent just
// gives false; one that is present but unusable is remembered by path, size and time, so that
// missingPictureRefused() can tell it from a later replacement.
bool ETPhotoFunImageAbstract::takeBackMissingPicture()
{
    const QString missing = missingPicture();
    const QFileInfo file(missing);
    if (missing.isEmpty() || !file.isFile())
        return false;
    // The file as it was before it was read: a change after is looked at.
    const auto refuse = [this, &file] {
        myRefusedPath = file.absoluteFilePath();
        myRefusedSize = file.size();
        myRefusedTime = file.lastModified().toMSecsSinceEpoch();
        return false;
    };
    ETImage* picture = ETItemRegistry::instance()->imageForFile(QFileInfo(missing));
    if (!picture)
        return refuse();
    // The picture of this run known by that file may have read it before it
    // was put in its place anew (too large then, or cut short on its way):
    // a file changed since is read anew.
    if (picture->absoluteFilePath() == file.absoluteFilePath())
        picture->followFileOnDisk();
    if (picture->isBroken())
        return refuse();
    // The picture of this run known by that file went on to show from
    // another one since, which is gone: it shows from the file back again.
    if (!QFileInfo(picture->absoluteFilePath()).isFile())
        picture->returnToFile(QFileInfo(missing));
    // A file of more pixels than the program decodes stays marked.
    const QSize size = picture->size();
    const qint64 largest = ETImageLoader::largestPicturePixels();
    // The product is taken in 64 bits, as 60000 x 60000 pixels already exceed a 32-bit int. A
    // limit of 0 or less is not applied.
    if (size.width() <= 0 || size.height() <= 0 || picture->isBroken()
        || (largest > 0 && qint64(size.width()) * size.height() > largest))
        return refuse();
    setImage(picture);
    // A scale of 0 holds no usable crop, so the photo is fitted; otherwise it returns with the
    // crop the frame still has.
    if (myScale == 0)
        fitContent();
    emitPositionAndContentChanged();
    return true;
}

bool ETPhotoFunImageAbstract::missingPictureRefused(const QFileInfo& file) const
{
    // All three must match, so a file replaced under the same path no longer counts as refused
    // once its size or time differs.
    return !myRefusedPath.isEmpty() && file.absoluteFilePath() == myRefusedPath && file.size() == myRefusedSize
        && file.lastModified().toMSecsSinceEpoch() == myRefusedTime;
}

double ETPhotoFunImageAbstract::resolution() const
{
    if (!myImage)
        return -1.0;
    const QSize pixels = imageSize();
    const QSize shown = scaledImageSize();
    if (shown.width() <= 0 || shown.height() <= 0)
        return -1.0;
    // Both ratios are about 1 / myScale and differ only through the rounding of the scaled size;
    // the poorer one counts.
    return std::min(double(pixels.width()) / shown.width(), double(pixels.height()) / shown.height());
}

bool ETPhotoFunImageAbstract::mayShowBorder() const
{
    return !myFading && myImage && isChangeable();
}

bool ETPhotoFunImageAbstract::drawsBorder() const
{
    return mayShowBorder() && borderWidth() > 0;
}

bool ETPhotoFunImageAbstract::relocateImage(const QDir& folder)
{
    // An empty frame has nothing to copy and reports success.
    return !myImage || myImage->copyToFolder(folder);
}

void ETPhotoFunImageAbstract::setPosition(const ETPhotoFunPosition& newPosition, const QSize& oldSize)
{
    resizeFrame(newPosition, oldSize);
}

ETAreaView* ETPhotoFunImageAbstract::createView()
{
    return ETCanvasMaker::instance()->createImageItem(this);
}

ETGraphicsItemImage* ETPhotoFunImageAbstract::imageItem() const
{
    ETAreaView* shown = view();
    return shown ? ETCanvasMaker::instance()->imageItem(shown) : nullptr;
}

void ETPhotoFunImageAbstract::setShadow(const ETShadowConfig& shadow)
{
    myShadow = shadow;
    emitContentChanged();
}

bool ETPhotoFunImageAbstract::isEditable() const
{
    // Flag 4 is the one setAlphaPreservation() sets; other flags rule editing out.
    return myImage && (flags() == 0 || flags() == 4);
}

double ETPhotoFunImageAbstract::dotsPerMM() const
{
    // The scale is frame units per pixel, so its inverse is pixels per unit. With ten units to the
    // millimetre, a scale of 0.5 gives 20.
    return myImage ? (1.0 / myScale) * 10.0 : -1.0;
}

int ETPhotoFunImageAbstract::qualityLevel() const
{
    if (myImage && myImage->isDamagedWithoutWaiting())
        return ETQualityBad;
    return ETPhotoFunArea::qualityLevel();
}

bool ETPhotoFunImageAbstract::setImage(ETImage* image)
{
    if (image == myImage)
        return false;
    if (myImage) {
        myImage->addBookReferences(-1);
        disconnect(myImageDataConnection);
        disconnect(myBrokenImageConnection);
    }
    myImage = image;
    if (image) {
        // Taking a picture ends the missing state, together with the refusal remembered for it.
        myMissingPicture.clear();
        myRefusedPath.clear();
        myImageDataConnection = connect(image, &ETImage::imageDataChanged, this,
                                        &ETPhotoFunImageAbstract::imageDataChanged, Qt::QueuedConnection);
        // Not queued, unlike the one above: within one thread handleBrokenImage() runs in the
        // middle of whichever call finds the file broken, so myImage can become null during calls
        // on the picture.
        myBrokenImageConnection =
            connect(image, &ETImage::imageIsBroken, this, &ETPhotoFunImageAbstract::handleBrokenImage);
        image->addBookReferences(1);
        // Reading the record may decode the file and find it broken, which
        // empties this frame again on the way: the frame is whole by then,
        // and what follows looks whether it still holds the picture.
        const bool alpha = image->metaData() && image->metaData()->hasAlpha();
        if (myImage == image)
            setAlphaPreservation(alpha);
    }
    emitContentChanged();
    return true;
}

void ETPhotoFunImageAbstract::movePhoto(const QPointF& delta)
{
    // When the whole move would bare part of the frame, each direction is tried alone in whole
    // units, so the photo still slides along an edge. With the photo's left edge at the frame's,
    // (12.7, -3.4) fails, as does 12 in x, but -3 in y can still succeed.
    if (movePhotoBy(delta))
        return;
    movePhotoBy(QPointF(std::trunc(delta.x()), 0.0));
    movePhotoBy(QPointF(0.0, std::trunc(delta.y())));
}

bool ETPhotoFunImageAbstract::movePhotoBy(const QPointF& delta)
{
    if (!myImage)
        return false;
    const QSize scaled = scaledImageSize();
    if (scaled.isEmpty())
        return false;
    const QRectF frame(QPointF(0, 0), QSizeF(position().size()));
    // Touching edges count as covered, so the photo may move right up to the frame's edge.
    if (!QRectF(myPhotoTopLeft + delta, QSizeF(scaled)).contains(frame))
        return false;
    myPhotoTopLeft += delta;
    emitContentChanged();
    return true;
}

void ETPhotoFunImageAbstract::setImageState(ETImage* image, const QPointF& topLeft, double scale, int useABK,
                                            ETAbstractDecoration* fading)
{
    myPhotoTopLeft = topLeft;
    myUseABK = useABK;
    emitChanged();
    setImage(image);
    myScale = scale;
    setFading(fading);
    // setImage() and setFading() stay silent if their value is unchanged, so this signal is what
    // reports the new crop.
    emitPositionAndContentChanged();
}

void ETPhotoFunImageAbstract::setAndFitImage(ETImage* image)
{
    // The picture already shown keeps its crop and is not fitted again.
    if (image == myImage)
        return;
    setImage(image);
    if (myImage) {
        // Fitting reads the photo's size: a file that cannot be read is let
        // go of on the way, and the frame stays empty.
        fitContent();
        // myImage is tested again because fitContent() may have let go of it. The value is 1 only
        // when both the configuration and the picture agree.
        myUseABK = (myImage && ETConfigEditor::instance()->defaultOptimization() && myImage->useABK()) ? 1 : 0;
        emitChanged();
    } else {
        clearContent();
    }
    emitPositionAndContentChanged();
}

void ETPhotoFunImageAbstract::setFading(ETAbstractDecoration* fading)
{
    if (fading == myFading)
        return;
    if (myFading)
        disconnect(myFadingConnection);
    myFading = fading;
    if (myFading) {
        myFadingConnection = connect(myFading, &ETAbstractDecoration::contentChanged, this,
                                     &ETPhotoFunImageAbstract::fadingDataChanged, Qt::QueuedConnection);
    }
    emitContentChanged();
}

QRectF ETPhotoFunImageAbstract::visibleImageRect() const
{
    return visibleImageRect(position().size());
}

QRectF ETPhotoFunImageAbstract::visibleImageRect(const QSize& areaSize) const
{
    if (!myImage)
        return QRectF(0, 0, 0, 0);
    // Turns frame coordinates back into picture pixels. With the corner at (-100, -50), scale 0.5
    // and a frame of 1000 x 600, the visible part starts at (200, 100) and measures 2000 x 1200.
    // The scale must not be 0.
    return QRectF(-myPhotoTopLeft.x() / myScale, -myPhotoTopLeft.y() / myScale, areaSize.width() / myScale,
                  areaSize.height() / myScale);
}

QSize ETPhotoFunImageAbstract::imageSize() const
{
    return myImage ? myImage->size() : QSize(-1, -1);
}

QSize ETPhotoFunImageAbstract::scaledImageSize() const
{
    // The multiplication rounds to whole units. The (-1, -1) given without a picture counts as
    // empty in the callers' tests.
    return myImage ? imageSize() * myScale : QSize(-1, -1);
}

double ETPhotoFunImageAbstract::minimumScale() const
{
    const QSize pixels = imageSize();
    if (!myImage || pixels.width() <= 0 || pixels.height() <= 0)
        return 1.0;
    const QSize frame = position().size();
    // The larger ratio is the one that covers both directions. A picture of 4000 x 2000 in a frame
    // of 1000 x 1000 gives 0.25 and 0.5; at 0.5 it measures 2000 x 1000 and overhangs in width
    // only.
    return std::max(double(frame.width()) / pixels.width(), double(frame.height()) / pixels.height());
}

void ETPhotoFunImageAbstract::resizeToImage()
{
    if (!myImage)
        return;
    const QRect r = rect();
    const QSize pixels = myImage->size();
    if (r.height() <= 0 || pixels.width() <= 0 || pixels.height() <= 0)
        return;
    const double areaRatio = double(r.width()) / r.height();
    const double photoRatio = double(pixels.width()) / pixels.height();
    if (photoRatio == areaRatio)
        return;
    QRect fitted = r;
    if (photoRatio > areaRatio) {
        // The photo is wider in proportion, so the width stays and the height shrinks: a 2:1 photo
        // turns a 1000 x 1000 frame into 1000 x 500.
        const int height = static_cast<int>(r.height() * areaRatio / photoRatio);
        // setTop() moves one edge and thereby alters the height, so setHeight() has to follow it.
        fitted.setTop(r.center().y() - height / 2);
        fitted.setHeight(height);
    } else {
        const int width = static_cast<int>(r.width() * photoRatio / areaRatio);
        fitted.setLeft(r.center().x() - width / 2);
        fitted.setWidth(width);
    }
    setRect(fitted);
}

void ETPhotoFunImageAbstract::addImageUse()
{
    // Counts one use beyond the one setImage() took; setImage() later gives back only its own.
    if (myImage)
        myImage->addBookReferences(1);
}

void ETPhotoFunImageAbstract::rotateImageCCW()
{
    turnImage(-1);
}

void ETPhotoFunImageAbstract::rotateImageCW()
{
    turnImage(1);
}

void ETPhotoFunImageAbstract::turnImage(int quarterTurns)
{
    if (!myImage)
        return;
    // Turning yields a new picture, which is fitted afresh. If it fails, the frame keeps the
    // picture it has.
    if (ETImage* turned = turnedImage(myImage, quarterTurns))
        setAndFitImage(turned);
}

ETImage* ETPhotoFunImageAbstract::turnedImage(ETImage* image, int quarterTurns)
{
    if (!image)
        return nullptr;
    // The full picture: turning a smaller class would lose print resolution.
    // A transparent picture keeps its alpha channel through the turn.
    const int variant = image->metaData() && image->metaData()->hasAlpha() ? ETImageCacheEffectKeepAlpha : 0;
    QImage picture = image->fullImage(LOAD_NOW_UNCACHED, variant, nullptr);
    if (picture.isNull())
        return nullptr;
    if (quarterTurns == 1) {
        picture = ETEditImageManipulator::rotateCW(picture);
    } else if (quarterTurns == -1) {
        picture = ETEditImageManipulator::rotateCCW(picture);
    } else {
        // Every other count is taken as a half turn, made of two quarter turns.
        picture = ETEditImageManipulator::rotateCCW(ETEditImageManipulator::rotateCCW(picture));
    }
    // The new picture is upright (orientation 1) with the written size.
    ETImage* turned = ETItemRegistry::instance()->createImage(picture, image, nullptr, nullptr);
    if (!turned)
        return nullptr;
    ETItemRegistry::instance()->registerImage(turned);
    ETItemRegistry::instance()->registerItem(turned);
    return turned;
}

void ETPhotoFunImageAbstract::imageDataChanged(ETImage* image, ETImageCacheSizeDescription)
{
    // The connection is queued, so a signal posted by a former picture can still arrive after the
    // swap; it is ignored here.
    if (image && image == myImage)
        emitContentChanged();
}

void ETPhotoFunImageAbstract::fadingDataChanged(ETAbstractDecoration* fading)
{
    if (fading && fading == myFading)
        emitContentChanged();
}

void ETPhotoFunImageAbstract::setAlphaPreservation(bool on)
{
    const int current = flags();
    // The flags are touched only when bit 4 really changes, so the others survive: 1 becomes 5 and
    // later 1 again.
    if (on && !(current & 4)) {
        setFlags(current | 4);
        myAlphaPreservation = true;
    } else if (!on && (current & 4)) {
        setFlags(current - 4);
        myAlphaPreservation = false;
    }
}

void ETPhotoFunImageAbstract::handleBrokenImage(const QString& absoluteFilePath)
{
    // Only a path is handed over, so it is compared with the held picture's; news about another
    // file is dropped.
    if (!myImage || myImage->absoluteFilePath() != absoluteFilePath)
        return;
    const QString warning =
        QStringLiteral("ETPhotoFunImageAbstract::handleBrokenImage(ETImage* image) fileName=%1").arg(absoluteFilePath);
    qWarning().noquote() << warning;
    ETLogger::instance()->log(warning);
    // The frame stays marked with the file it can no longer show.
    clearContent();
    // Has to follow clearContent(), which empties the marker.
    setMissingPicture(absoluteFilePath);
}

void ETPhotoFunImageAbstract::resizeFrame(const ETPhotoFunPosition& newPosition, const QSize& givenOldSize)
{
    // A negative given size stands for the present one, which must be read before the base class
    // takes the new position.
    const QSize oldSize =
        (givenOldSize.width() >= 0 && givenOldSize.height() >= 0) ? givenOldSize : position().size();
    const QSize newSize = newPosition.size();
    // In these cases only the position changes and the crop stays; the divisions below need
    // positive sizes.
    if (newSize == oldSize || !myImage || oldSize.width() <= 0 || oldSize.height() <= 0 || newSize.width() <= 0
        || newSize.height() <= 0) {
        ETPhotoFunArea::setPosition(newPosition, QSize(-1, -1));
        return;
    }
    const QRectF visible = visibleImageRect(oldSize);
    ETPhotoFunArea::setPosition(newPosition, QSize(-1, -1));

    const int widthWay = frameSideDirection(oldSize.width(), newSize.width());
    const int heightWay = frameSideDirection(oldSize.height(), newSize.height());
    const double oldW = oldSize.width();
    const double oldH = oldSize.height();
    const double newW = newSize.width();
    const double newH = newSize.height();
    const QSize pixels = imageSize();
    // From here on r is the part of the picture to show and z the extent that decides the scale,
    // both in picture pixels.
    QRectF r = visible;
    QSizeF z = visible.size();
    const QPointF centre = visible.center();
    // When both sides grow or both shrink, this block is skipped and the same part is shown at
    // another scale: from 1000 x 800 to 2000 x 1600 the scale doubles.
    if (!(widthWay == heightWay && widthWay != 0)) {
        // An unchanged or shrinking width keeps the scale and trims the part about its centre: at
        // scale 0.5, going from 1000 to 600 reduces 2000 visible pixels to 1200.
        if (widthWay != 2) {
            z.setWidth(visible.width() * newW / oldW);
            r = QRectF(QPointF(0, 0), z);
            r.moveCenter(centre);
        }
        if (heightWay != 2) {
            z.setHeight(visible.height() * newH / oldH);
            r = QRectF(QPointF(0, 0), z);
            r.moveCenter(centre);
        }
        if (widthWay == 2) {
            const double wanted = visible.width() * newW / oldW;
            // While the picture is wide enough, the gain is split over both sides and the part is
            // pushed back inside. A part at x 100, 1000 wide and growing to 1400, would start at
            // -100 and is moved to 0.
            if (wanted <= pixels.width()) {
                const double grow = (wanted - r.width()) / 2;
                r.adjust(-grow, 0, grow, 0);
                if (r.x() < 0)
                    r.translate(-r.x(), 0);
                const double over = r.x() + r.width() - pixels.width();
                if (over > 0)
                    r.translate(-over, 0);
                z.setWidth(wanted);
            } else {
                // The picture is too narrow for the present scale, so its whole width is used and
                // the height follows the new frame's proportions, which raises the scale.
                z.setWidth(pixels.width());
                z.setHeight(pixels.width() / newW * newH);
                r.setLeft(0);
            }
        }
        // Height is treated as width was, with the same two cases.
        if (heightWay == 2) {
            const double wanted = visible.height() * newH / oldH;
            if (wanted <= pixels.height()) {
                const double grow = (wanted - r.height()) / 2;
                r.adjust(0, -grow, 0, grow);
                if (r.y() < 0)
                    r.translate(0, -r.y());
                const double over = r.y() + r.height() - pixels.height();
                if (over > 0)
                    r.translate(0, -over);
                z.setHeight(wanted);
            } else {
                z.setHeight(pixels.height());
                z.setWidth(pixels.height() / newH * newW);
                r.setTop(0);
            }
        }
    }
    // The larger ratio makes the part fill the frame in both directions even if the two differ.
    const double scale = std::max(newW / z.width(), newH / z.height());
    // The part's start, scaled and negated, is the photo's corner: pixel 200 at scale 0.5 gives
    // -100.
    const QPointF topLeft = QPointF(QPointF(-scale * r.x(), -scale * r.y()).toPoint());
    if (topLeft.x() > 0 || topLeft.y() > 0) {
        // An inconsistent crop is reported and kept: the user can move it back.
        const QString path = myImage->absoluteFilePath();
        qWarning().noquote() << QStringLiteral("%1 : %2").arg(path).arg(numberInBook());
    }
    myPhotoTopLeft = topLeft;
    myScale = scale;
    emitContentChanged();
}

void ETPhotoFunImageAbstract::scale(const QPointF& factors, bool scaleTopLeft)
{
    if (!myImage) {
        ETPhotoFunArea::scale(factors, scaleTopLeft);
        return;
    }
    // Centre and zoom depend on the present frame size, so both are taken before the base class
    // scales it. A scale of 0.6 where 0.5 would fit is carried over as 1.2 times the new fitting
    // scale.
    const QPointF centre = visibleImageRect().center();
    const double fit = minimumScale();
    const double zoomBeyondFit = fit > 0.0 ? myScale / fit : 1.0;
    ETPhotoFunArea::scale(factors, scaleTopLeft);
    refitCrop(centre, zoomBeyondFit);
}

void ETPhotoFunImageAbstract::refitCrop(const QPointF& centre, double zoomBeyondFit)
{
    const QSize pixels = imageSize();
    const QSize frame = position().size();
    if (!myImage || pixels.width() <= 0 || pixels.height() <= 0 || frame.width() <= 0 || frame.height() <= 0)
        return;
    // A zoom below 1 would bare the frame and a non-finite one would ruin the crop, so both become
    // a plain fit.
    const double zoom = std::isfinite(zoomBeyondFit) ? std::max(1.0, zoomBeyondFit) : 1.0;
    myScale = minimumScale() * zoom;
    const QSize scaled = scaledImageSize();
    // Puts the remembered picture point at the frame's centre: pixel 1500 at scale 0.5 lies 750
    // into the photo, so in a frame of 1000 the corner goes to -250.
    const QPointF wanted(frame.width() / 2.0 - centre.x() * myScale, frame.height() / 2.0 - centre.y() * myScale);
    // The photo keeps covering the frame: its top-left corner lies between
    // the frame's and where its far side meets the frame's far side.
    const auto within = [](double value, int photoExtent, int frameExtent) {
        // A photo of 1200 in a frame of 1000 may start between -200 and 0. The min() keeps the
        // bounds in the order std::clamp requires if the photo is smaller than the frame.
        return std::clamp(std::round(value), double(std::min(0, frameExtent - photoExtent)), 0.0);
    };
    myPhotoTopLeft = QPointF(within(wanted.x(), scaled.width(), frame.width()),
                             within(wanted.y(), scaled.height(), frame.height()));
    emitContentChanged();
}

void ETPhotoFunImageAbstract::restoreCrop(const QPointF& topLeft, double scale, int useABK)
{
    // The values are taken as given, without a check or a signal; reporting the change is left to
    // the caller.
    myPhotoTopLeft = topLeft;
    myScale = scale;
    myUseABK = useABK;
}

QString ETPhotoFunImageAbstract::fadingName() const
{
    return myFading ? myFading->uniqueName() : QString();
}
