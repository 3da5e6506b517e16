/*
 * Turns one photo into the print files of an area, with run as the driver. The visible part is
 * first sought by decoding just that region of a JPEG; a null result leads to whole loads at
 * shrinking sizes, and both ways end in finishCut. The mask, the shadow and the shadow's mask all
 * derive from that one finished cut, so their pixels match it. Every save notes its path in
 * myTemporary, which removeTemporaries empties after a failure and again on destruction. The
 * result members have no lock, so they may be read only once run has ended.
 */
#include "ETOptimizeJobImageWorker.h"

#include "ETEditImageManipulator.h"
#include "ETFileHandler.h"
#include "ETInstalledFunction.h"
#include "ETJpegRegionReader.h"
#include "ETLogInfo.h"
#include "ETMetaData.h"

#include <QColorSpace>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryFile>

#include <cmath>

namespace {

bool optimizeJobImageWorkerDefaultSave(ETOptimizeJobImageWorker::FileRole role, const QImage& image,
                                       const QString& path, ETMetaData* metaData)
{
    ETFileHandler files;
    if (role == ETOptimizeJobImageWorker::PictureFile)
        return files.saveQImageAsJPEG(image, QFileInfo(path), metaData, 75, false);
    // Masks and shadows: PNG by suffix, else a JPEG through the toolkit.
    return files.saveImage(image, QFileInfo(path), nullptr, 75, true);
}

// Halves away from zero, as the crop rule asks.
int optimizeJobImageWorkerRound(double value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace

void ETOptimizeJobImageWorker::setSaver(Saver saver)
{
    ETInstalledFunction<ETOptimizeJobImageWorker, ETOptimizeJobImageWorker::Saver>::install(std::move(saver));
}

bool ETOptimizeJobImageWorker::saveFile(FileRole role, const QImage& image, const QString& path, ETMetaData* metaData)
{
    const Saver saver = ETInstalledFunction<ETOptimizeJobImageWorker, ETOptimizeJobImageWorker::Saver>::get();
    const bool saved = saver ? saver(role, image, path, metaData)
                             : optimizeJobImageWorkerDefaultSave(role, image, path, metaData);
    // The path may already exist as an empty file reserved by save, so existence proves nothing; a
    // file of zero bytes counts as a failed save.
    return saved && QFileInfo(path).size() > 0;
}

ETOptimizeJobImageWorker::ETOptimizeJobImageWorker(const Snapshot& snapshot, std::function<void(QImage*)> fade)
    : ETBackgroundJob(1), mySnapshot(snapshot), myFade(std::move(fade))
{
}

ETOptimizeJobImageWorker::~ETOptimizeJobImageWorker()
{
    removeTemporaries();
}

// The area is in tenths of a millimetre, 254 to the inch. For 800x600 at 300 dpi this gives
// 945x709; a minimum of 1000x1000 grows it to 1000x750 and then to 1333x1000. If only 1200x900 is
// available, both sides are taken from there, not just the short one. The tests for a side above
// zero keep the divisions valid.
QSize ETOptimizeJobImageWorker::targetPixelSize(const QSize& areaSize, int dpi, const QSize& minimum,
                                                const QSize& available)
{
    QSize t = (areaSize * double(dpi)) / 254.0;
    if (t.width() > 0 && t.width() < minimum.width())
        t = (t * double(minimum.width())) / double(t.width());
    if (t.height() > 0 && t.height() < minimum.height())
        t = (t * double(minimum.height())) / double(t.height());
    if (available.width() < t.width() || available.height() < t.height())
        t = available;
    return t;
}

QRect ETOptimizeJobImageWorker::cropRect(const QRectF& visible, int factor, const QSize& loadSize)
{
    return cropRectAt(visible, 1.0 / factor, loadSize);
}

QRect ETOptimizeJobImageWorker::cropRectAt(const QRectF& visible, double scale, const QSize& loadSize)
{
    // Position and size are scaled together, then clipped to the loaded picture before rounding.
    // With x 10.5 and width 20.5 in a picture 31 wide, rounding gives 11 and 21, one column too
    // many, and the last intersection cuts the width to 20.
    const QRectF scaled(visible.topLeft() * scale, visible.size() * scale);
    const QRectF c = scaled.intersected(QRectF(QPointF(0, 0), QSizeF(loadSize)));
    // Position and size are rounded apart; what rounding pushes past the
    // loaded picture would come out as a black edge.
    return QRect(optimizeJobImageWorkerRound(c.x()), optimizeJobImageWorkerRound(c.y()),
                 optimizeJobImageWorkerRound(c.width()), optimizeJobImageWorkerRound(c.height()))
        .intersected(QRect(QPoint(0, 0), loadSize));
}

QImage ETOptimizeJobImageWorker::alphaMask(const QImage& image)
{
    // The toolkit has no alpha-channel picture any more: grey values of the alpha.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int width = argb.width();
    const int height = argb.height();
    QImage mask(argb.size(), QImage::Format_Grayscale8);
    // Whether only 0 and 255 occur, found on the way.
    bool blackAndWhite = true;
    for (int y = 0; y < height; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* out = mask.scanLine(y);
        // Collects over the row whether a partly transparent pixel occurred, so the inner loop
        // needs no branch. One alpha of 128 anywhere keeps the whole mask grey.
        uchar between = 0;
        for (int x = 0; x < width; ++x) {
            const uchar alpha = static_cast<uchar>(qAlpha(in[x]));
            out[x] = alpha;
            between |= uchar(alpha != 0 && alpha != 255);
        }
        blackAndWhite = blackAndWhite && !between;
    }
    // The threshold without dithering maps 0 and 255 cleanly to the two values. run reads the
    // resulting format to choose between PNG and JPEG, so the format is part of the result.
    if (blackAndWhite)
        mask = mask.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::AvoidDither);
    return mask;
}

QImage ETOptimizeJobImageWorker::shadowImage(const QImage& picture, double intensity)
{
    if (picture.hasAlphaChannel()) {
        QImage shadow = ETEditImageManipulator::convertToARGB32(picture);
        ETEditImageManipulator::convertAlphamask2ShadowImage(&shadow, intensity);
        return shadow;
    }
    // An opaque picture's shadow has one alpha everywhere: filled, without
    // converting the picture's pixels first.
    QImage shadow(picture.size(), QImage::Format_ARGB32);
    if (shadow.isNull())
        return shadow;
    // The shift puts the alpha into the top byte and leaves red, green and blue at zero: an alpha
    // of 128 gives 0x80000000, half-transparent black.
    shadow.fill(static_cast<uint>(ETEditImageManipulator::shadowAlpha(255, intensity)) << 24);
    // A newly created image carries none of the picture's properties, so they are copied one by
    // one.
    shadow.setDotsPerMeterX(picture.dotsPerMeterX());
    shadow.setDotsPerMeterY(picture.dotsPerMeterY());
    shadow.setOffset(picture.offset());
    shadow.setDevicePixelRatio(picture.devicePixelRatio());
    for (const QString& key : picture.textKeys())
        shadow.setText(key, picture.text(key));
    shadow.setColorSpace(picture.colorSpace());
    return shadow;
}

QImage ETOptimizeJobImageWorker::loadAt(const QSize& loadSize)
{
    QImageReader reader(mySnapshot.photoPath);
    // The orientation is applied below, as the loaders do.
    reader.setAutoTransform(false);
    // Orientations 5 to 8 swap the sides, while loadSize is as displayed and the decoder counts in
    // stored pixels. A photo shown as 3000x4000 with orientation 6 is therefore requested as
    // 4000x3000.
    const bool turned = mySnapshot.orientation >= 5 && mySnapshot.orientation <= 8;
    const QSize stored = turned ? loadSize.transposed() : loadSize;
    if (stored != reader.size())
        reader.setScaledSize(stored);
    QImage image = reader.read();
    if (image.isNull())
        return image;
    // Without its alpha channel the picture lies on white, as the image
    // cache gives it to the page.
    if (image.hasAlphaChannel() && !mySnapshot.keepAlpha)
        image = ETEditImageManipulator::flattenOntoWhite(image);
    // Turning comes last, because the scaled size above was given for the stored position.
    // Orientation 1 needs no turning, and values outside 2 to 8 are treated like it.
    if (mySnapshot.orientation >= 2 && mySnapshot.orientation <= 8)
        image = ETEditImageManipulator::applyExifOrientation(image, mySnapshot.orientation);
    return image;
}

QImage ETOptimizeJobImageWorker::cutOutImage(int factor, ETMetaData* metaData)
{
    if (mySnapshot.photoPath.isEmpty()) {
        qWarning("ETOptimizeJobImageAbstractArea::cutOutImage: Source image is broken");
        return QImage();
    }
    // The division rounds each side, so 4001x3000 at factor 2 is loaded as 2001x1500. The crop
    // below is limited by the size really loaded, not by this request.
    const QSize loadSize = mySnapshot.photoSize / double(factor);
    QImage cut;
    {
        const QImage loaded = loadAt(loadSize);
        if (loaded.isNull()) {
            qWarning("ETOptimizeJobImageAbstractArea::cutOutImage: Image could not be loaded");
            return QImage();
        }
        // The loaded photo goes as soon as the crop is copied out.
        cut = loaded.copy(cropRect(mySnapshot.visibleRect, factor, loaded.size()));
    }
    // The cut's own size is the upper limit, so a photo loaded smaller gives a smaller print
    // picture instead of an enlarged one.
    const QSize t = targetPixelSize(mySnapshot.areaSize, mySnapshot.dpi, QSize(1000, 1000), cut.size());
    return finishCut(cut, t, metaData);
}

// Null here means only that this way does not serve; cutOutImageScaledDown then goes on to the
// whole loads.
QImage ETOptimizeJobImageWorker::cutOutRegion(ETMetaData* metaData)
{
    if (mySnapshot.photoPath.isEmpty())
        return QImage();
    // A JPEG the library decodes, stored as the photo's record says and
    // small enough for a whole load; the others take the loads above.
    ETJpegRegionReader reader(mySnapshot.photoPath);
    if (!reader.canRead() || !reader.wholeFitsAllocationLimit())
        return QImage();
    const int orientation = mySnapshot.orientation;
    const bool turned = orientation >= 5 && orientation <= 8;
    auto shown = [turned](const QSize& stored) { return turned ? stored.transposed() : stored; };
    // The visible rectangle is in pixels of the recorded photo size; with a file of another size
    // it would point at the wrong part.
    if (shown(reader.size()) != mySnapshot.photoSize)
        return QImage();
    // The print size is that of a cut from the whole photo.
    const QRect whole = cropRect(mySnapshot.visibleRect, 1, mySnapshot.photoSize);
    if (whole.isEmpty())
        return QImage();
    // Taken from the full-size crop and not from the reduced one, so the choice of decoding scale
    // cannot change the print size.
    const QSize t = targetPixelSize(mySnapshot.areaSize, mySnapshot.dpi, QSize(1000, 1000), whole.size());
    const int eighths = decodingEighths(mySnapshot.visibleRect, t, [&](int m) { return shown(reader.scaledSize(m)); });
    const QRect crop = cropRectAt(mySnapshot.visibleRect, eighths / 8.0, shown(reader.scaledSize(eighths)));
    // The crop is in displayed coordinates and is mapped back to the stored ones for reading; the
    // pixels are then turned upright below.
    QImage cut = reader.read(eighths, ETJpegRegionReader::storedRect(crop, reader.scaledSize(eighths), orientation));
    if (cut.isNull())
        return QImage();
    if (orientation >= 2 && orientation <= 8)
        cut = ETEditImageManipulator::applyExifOrientation(cut, orientation);
    return finishCut(cut, t, metaData);
}

int ETOptimizeJobImageWorker::decodingEighths(const QRectF& visible, const QSize& target,
                                              const std::function<QSize(int)>& shownSize)
{
    // Both sides must suffice. For a fully visible 4000x3000 photo and a target of 1772x1181, one
    // eighth gives 500x375, two give 1000x750 and four give 2000x1500, so 4 is returned.
    for (const int m : {1, 2, 4}) {
        const QRect crop = cropRectAt(visible, m / 8.0, shownSize(m));
        if (crop.width() >= target.width() && crop.height() >= target.height())
            return m;
    }
    // Full size needs no test: cutOutRegion has already limited the target to the crop of the
    // whole photo.
    return 8;
}

QImage ETOptimizeJobImageWorker::finishCut(QImage cut, const QSize& t, ETMetaData* metaData)
{
    if (t != cut.size()) {
        // The sides of t were rounded separately, so keeping the aspect ratio could miss t by a
        // pixel. Smooth scaling may return premultiplied colours, which are turned back into plain
        // ARGB32.
        cut = cut.scaled(t, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (cut.format() == QImage::Format_ARGB32_Premultiplied)
            cut = cut.convertToFormat(QImage::Format_ARGB32);
    }
    // The fade gets a picture with an alpha channel, even for an opaque photo; run then finds that
    // channel and saves a mask as well.
    if (myFade) {
        cut = ETEditImageManipulator::convertToARGB32(cut);
        myFade(&cut);
    }
    if (cut.isNull())
        qWarning("Image could not be scaled down");
    // Each attempt overwrites these values, so the record ends up with the size of the cut that is
    // finally saved.
    if (metaData) {
        metaData->setValue(ETMetaData::Width, cut.width());
        metaData->setValue(ETMetaData::Height, cut.height());
    }
    return cut;
}

QImage ETOptimizeJobImageWorker::cutOutImageScaledDown(ETMetaData* metaData)
{
    QImage region = cutOutRegion(metaData);
    if (!region.isNull())
        return region;
    // Each step asks the decoder for a smaller picture, and the first one that succeeds is used.
    for (const int factor : {1, 2, 4, 8, 16}) {
        QImage picture = cutOutImage(factor, metaData);
        if (!picture.isNull())
            return picture;
    }
    qWarning("ETOptimizeJobImageAbstractArea: Bild konnte nicht mehr weiter runterskaliert werden.");
    return QImage();
}

bool ETOptimizeJobImageWorker::save(FileRole role, const QImage& image, const QString& suffix, ETMetaData* metaData)
{
    // Set before anything can fail, so the role counts as attempted even when no file could be
    // opened.
    myAttempted[role] = true;
    QString path;
    {
        // Reserves a fresh name in the order folder; the saver writes over it.
        QTemporaryFile file(QDir(mySnapshot.orderFolder).filePath(QStringLiteral(".prepare-XXXXXX.") + suffix));
        // The file must outlive this object. The end of the block closes it before the saver
        // writes to the same path.
        file.setAutoRemove(false);
        if (!file.open())
            return false;
        path = file.fileName();
    }
    // Noted before saving, so that a partly written file is found and removed too.
    myTemporary[role] = path;
    return saveFile(role, image, path, metaData);
}

void ETOptimizeJobImageWorker::run()
{
    logInfo(QStringLiteral("ETOptimizeJobImageAbstractArea::prepareHeavyStuff() working on %1")
                .arg(mySnapshot.photoPath));
    ETMetaData metaData{QFileInfo(mySnapshot.photoPath)};
    // Read now: a record read later would overwrite the values set below.
    metaData.value(ETMetaData::Width);
    const QImage picture = cutOutImageScaledDown(&metaData);
    // The pixels are already upright; with the old value a viewer would turn the picture a second
    // time.
    metaData.setValue(ETMetaData::Orientation, 1);
    myPictureSize = picture.size();
    if (!picture.isNull())
        myPreview = picture.scaled(QSize(300, 300).boundedTo(picture.size()), Qt::KeepAspectRatio);

    // Also set here because a null picture never reaches save.
    myAttempted[PictureFile] = true;
    if (picture.isNull() || !save(PictureFile, picture, QStringLiteral("jpg"), &metaData)) {
        qWarning().noquote() << QStringLiteral("ETOptimizeJobImageAbstractArea::prepareHeavyStuff() has broken image=%1")
                                    .arg(mySnapshot.photoPath);
        // Tells a photo that could not be read (false) from one that was read but not written
        // (true).
        myWriteFailed = !picture.isNull();
        removeTemporaries();
        return;
    }
    bool ok = true;
    // A failed mask clears ok but does not end the run, so the remaining roles are still
    // attempted.
    auto saveMask = [&](FileRole role, const QImage& of) {
        const QImage mask = alphaMask(of);
        myMono[role] = mask.format() == QImage::Format_Mono;
        if (!save(role, mask, myMono[role] ? QStringLiteral("png") : QStringLiteral("jpg"), nullptr)) {
            myMaskSaveFailed = true;
            ok = false;
        }
    };
    if (picture.hasAlphaChannel())
        saveMask(MaskFile, picture);
    if (mySnapshot.shadow) {
        // The stored intensity runs to 255: 102 becomes 0.4. The shadow is made from the finished
        // cut, so it follows a fading as well.
        const QImage shadow = shadowImage(picture, mySnapshot.shadowIntensity / 255.0);
        // JPEG holds no transparency, so the shadow's alpha reaches the order only through the
        // mask saved next.
        if (!save(ShadowFile, shadow, QStringLiteral("jpg"), nullptr))
            ok = false;
        saveMask(ShadowMaskFile, shadow);
    }
    // After any failed save nothing of the picture is kept: a declared file
    // must exist.
    mySucceeded = ok;
    // The picture was read if this point is reached, so any failure is one of writing.
    myWriteFailed = !ok;
    if (!ok)
        removeTemporaries();
}

void ETOptimizeJobImageWorker::removeTemporaries()
{
    // Clearing each path makes a second call harmless and leaves files released to the job
    // untouched.
    for (QString& path : myTemporary) {
        if (!path.isEmpty())
            QFile::remove(path);
        path.clear();
    }
}
