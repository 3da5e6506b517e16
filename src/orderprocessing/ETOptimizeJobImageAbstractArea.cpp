/*
 * Turns one photo area of a product into print files and describes them for the order. A snapshot
 * of the document goes to a worker, which saves its files under temporary names; the worker is
 * either handed out by createWorker or run on the spot by prepareHeavyStuff. storeWorkerResult
 * then gives the files their order names, settles whether the job is broken and keeps the area's
 * rectangle. The text and declaration methods build on these results, so they belong after it; for
 * a broken job they write nothing.
 */
#include "ETOptimizeJobImageAbstractArea.h"

#include "ETApplicationConfig.h"
#include "ETCrossSellingRegistry.h"
#include "ETDecorationFading.h"
#include "ETImage.h"
#include "ETImageDiskHandlingPool.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunPage.h"
#include "ETProductType.h"
#include "ETRequesterController.h"
#include "Exif.h"

#include <QFile>

#include <cmath>

using Worker = ETOptimizeJobImageWorker;

ETOptimizeJobImageAbstractArea::ETOptimizeJobImageAbstractArea(ETProductAbstract* product,
                                                               ETPhotoFunImageAbstract* area)
    : myProduct(product), myArea(area)
{
}

ETOptimizeJobImageAbstractArea::~ETOptimizeJobImageAbstractArea() = default;

int ETOptimizeJobImageAbstractArea::printResolution() const
{
    return printResolutionForCode(ETCrossSellingRegistry::productTypeCode(myProduct));
}

int ETOptimizeJobImageAbstractArea::printResolutionForCode(const QString& typeCode)
{
    return ETApplicationConfig::instance()->printResolution(ETProductType(typeCode));
}

QString ETOptimizeJobImageAbstractArea::sourceFileName() const
{
    ETImage* photo = myArea ? myArea->image() : nullptr;
    return photo ? photo->fileInfo().fileName() : QString();
}

// Copies what the worker needs out of the document, so that it can run on another thread without
// touching it. The area must not be null; both callers check that first.
ETOptimizeJobImageWorker::Snapshot ETOptimizeJobImageAbstractArea::snapshot() const
{
    Worker::Snapshot s;
    if (ETImage* photo = myArea->image()) {
        s.photoPath = photo->fileInfo().absoluteFilePath();
        s.photoSize = photo->size();
        const int orientation = photo->orientation();
        // With Exif handling switched off, or a value outside 1 to 8 such as 0 or 9, the
        // orientation counts as 1, the upright case of the Exif standard.
        s.orientation = (Exif::orientationEnabled() && orientation >= 1 && orientation <= 8) ? orientation : 1;
    }
    s.visibleRect = myArea->visibleImageRect();
    s.areaSize = myArea->size();
    s.dpi = printResolution();
    s.keepAlpha = (myArea->flags() & 4) != 0;
    s.shadow = myArea->hasShadow();
    s.shadowIntensity = myArea->shadow().intensity();
    s.orderFolder = ETImageDiskHandlingPool::instance()->orderFolder().absolutePath();
    return s;
}

// Null means that the job has to be prepared on the caller's thread; the composite then steps it
// at its turn.
std::unique_ptr<ETBackgroundJob> ETOptimizeJobImageAbstractArea::createWorker()
{
    // A fading belongs to the document: such a picture is prepared here.
    if (!myArea || myArea->fading())
        return nullptr;
    return std::make_unique<Worker>(snapshot());
}

bool ETOptimizeJobImageAbstractArea::prepareHeavyStuff()
{
    if (!myArea) {
        myBroken = true;
        return false;
    }
    // Stays empty when there is no fading or one of another kind. It holds a bare pointer into the
    // document, so this worker is executed here and is gone when the method returns.
    std::function<void(QImage*)> fade;
    if (auto* fading = qobject_cast<ETDecorationFading*>(myArea->fading()))
        fade = [fading](QImage* picture) { fading->applyToImage(picture, 4); };
    Worker worker(snapshot(), fade);
    worker.execute();
    return storeWorkerResult(&worker);
}

// A role gets its order name at the first request and keeps it, so mono counts only then. A mask
// first asked for as one-bit stays in the "I_S.PNG" family, whatever later calls pass.
QFileInfo& ETOptimizeJobImageAbstractArea::fileRecord(Worker::FileRole role, bool mono)
{
    QFileInfo& record = myFiles[role];
    // An empty path marks a role without a name; existingName and the clean-up in
    // storeWorkerResult rely on the same sign.
    if (record.filePath().isEmpty()) {
        static const char* const names[Worker::FileRoleCount][2] = {
            {"I.jpg", "I.jpg"}, {"I_A.JPG", "I_S.PNG"}, {"I_SB.JPG", "I_SB.JPG"}, {"I_SA.JPG", "I_SS.PNG"}};
        record = ETImageDiskHandlingPool::instance()->uniqueFileInfo(QString::fromLatin1(names[role][mono ? 1 : 0]));
        // The name is taken before the file is there, so a cached answer could still call it
        // missing after the rename.
        record.setCaching(false);
    }
    return record;
}

QFileInfo ETOptimizeJobImageAbstractArea::imageFile()
{
    return fileRecord(Worker::PictureFile, false);
}

QFileInfo ETOptimizeJobImageAbstractArea::maskFile(const QImage* mask)
{
    return fileRecord(Worker::MaskFile, mask && mask->format() == QImage::Format_Mono);
}

QFileInfo ETOptimizeJobImageAbstractArea::shadowFile()
{
    return fileRecord(Worker::ShadowFile, false);
}

QFileInfo ETOptimizeJobImageAbstractArea::shadowMaskFile(const QImage* mask)
{
    return fileRecord(Worker::ShadowMaskFile, mask && mask->format() == QImage::Format_Mono);
}

// The job must be a worker of the kind createWorker makes, since the cast is not checked, and it
// must have ended.
bool ETOptimizeJobImageAbstractArea::storeWorkerResult(ETBackgroundJob* job)
{
    auto* worker = static_cast<Worker*>(job);
    // Names in the order a serial run asks for them.
    bool ok = worker->succeeded();
    bool written = !worker->writeFailed();
    // Roles the worker did not try get no name. Those it tried get one even after a failure, so
    // the names taken do not depend on how the renaming went.
    for (int role = 0; role < Worker::FileRoleCount; ++role) {
        const auto r = static_cast<Worker::FileRole>(role);
        if (!worker->attempted(r))
            continue;
        const QFileInfo& target = fileRecord(r, worker->monoMask(r));
        // After the first failure nothing more is renamed. If the picture went through and the
        // mask did not, the shadow keeps its temporary name and the picture is removed again
        // below.
        if (ok && !QFile::rename(worker->temporaryPath(r), target.absoluteFilePath())) {
            ok = false;
            written = false;
        }
        if (ok)
            worker->releaseTemporary(r);
    }
    // The photo was read, its files could not be written: the order
    // folder failed, not the photo.
    myUnwrittenOnly = !ok && !written;
    if (myUnwrittenOnly)
        noteUnwritten(fileRecord(Worker::PictureFile, false).absoluteFilePath());
    if (!ok) {
        // What was renamed already goes too: a broken job keeps no file.
        for (const QFileInfo& file : myFiles) {
            if (!file.filePath().isEmpty())
                QFile::remove(file.absoluteFilePath());
        }
    }
    myBroken = !ok;
    // The rectangle is that of the moment of preparation. A broken job stores it too, provided the
    // worker got as far as a picture size.
    if (!worker->pictureSize().isEmpty()) {
        myTransmissionRect = myArea->rect();
        emit workingOnImage(worker->preview());
    }
    // A write failure has been noted above, so this message is held back then. The name is copied
    // into the call because it runs later, when this job may be gone.
    if (worker->maskSaveFailed() && !myUnwrittenOnly) {
        // The message box belongs to the GUI thread; the order goes on.
        const QString name = sourceFileName();
        ETRequesterController* requester = ETRequesterController::instance();
        QMetaObject::invokeMethod(
            requester, [requester, name] { requester->imageFileUnreadable(name); }, Qt::QueuedConnection);
    }
    return ok;
}

// Starts from the stored rectangle rather than the area's present one, so that a later move of the
// area does not change it.
QRect ETOptimizeJobImageAbstractArea::rectForTransmission(ETPhotoFunPage* page) const
{
    return ETOptimizeJobArea::rectForTransmission(myTransmissionRect, myArea, page);
}

// Empty for a role without a name and for a named file that is not on disk, so order.txt names
// only files that exist.
QString ETOptimizeJobImageAbstractArea::existingName(const QFileInfo& file) const
{
    if (file.filePath().isEmpty() || !QFileInfo::exists(file.absoluteFilePath()))
        return QString();
    return file.fileName();
}

namespace {

// The shadow's rectangle: moved by its offset in tenths of a millimetre,
// each coordinate truncated toward zero.
QRect optimizeJobImageShadowRect(const QRect& r, ETPhotoFunImageAbstract* area)
{
    const QPointF offset = area->shadow().offset(10);
    // An offset of -12.7 moves a left edge of 100 to 88; rounding down would give 87.
    return r.translated(static_cast<int>(std::trunc(offset.x())), static_cast<int>(std::trunc(offset.y())));
}

int optimizeJobImageOptimizeValue(ETPhotoFunImageAbstract* area)
{
    return area->useABK() ? 1 : 0;
}

} // namespace

bool ETOptimizeJobImageAbstractArea::sendsBorder() const
{
    // The lab gets the border the page shows (none on a masked photo), so
    // that the print is what the page shows; a width of 0 is written too.
    return writesBorder() && myArea->mayShowBorder();
}

void ETOptimizeJobImageAbstractArea::pageToXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter,
                                                ETPhotoFunPage* page)
{
    const QRect r = rectForTransmission(page);
    // The shadow takes this layer and the picture the next one: with 2006 here, the shadow gets
    // 2006 and the picture 2007.
    const int layer = layerOf(myArea, layerBase(), false);
    const int rotation = rotationOf(myArea);
    if (myArea->hasShadow())
        pictureToXTCI(doc, parent, partCounter, optimizeJobImageShadowRect(r, myArea), page, layer, rotation, 0,
                      myFiles[Worker::ShadowFile], myFiles[Worker::ShadowMaskFile]);
    QDomElement part = pictureToXTCI(doc, parent, partCounter, r, page, layer + 1, rotation,
                                     optimizeJobImageOptimizeValue(myArea), myFiles[Worker::PictureFile],
                                     myFiles[Worker::MaskFile]);
    if (sendsBorder())
        borderToXTCI(part, myArea);
}

// The shadow uses up a number, while the border shares the picture's. Starting at 5, an area with
// a shadow writes shadow 5, picture 6 and border 6; without a shadow the picture has 5. The
// counter is left on the picture's number, and toOrderTxt moves it on.
QString ETOptimizeJobImageAbstractArea::pageToOrderTxt(int* counterA, ETPhotoFunPage* page)
{
    const QRect r = rectForTransmission(page);
    const int layer = layerOf(myArea, layerBase(), false);
    const int rotation = rotationOf(myArea);
    ETPhotoFunPage* areaPage = myArea->position().page();
    QStringList lines;
    if (myArea->hasShadow()) {
        lines << pictureToOrderTxt(*counterA, optimizeJobImageShadowRect(r, myArea), page, areaPage, rotation, layer,
                                   0, existingName(myFiles[Worker::ShadowFile]),
                                   existingName(myFiles[Worker::ShadowMaskFile]));
        ++*counterA;
    }
    lines << pictureToOrderTxt(*counterA, r, page, areaPage, rotation, layer + 1, optimizeJobImageOptimizeValue(myArea),
                               existingName(myFiles[Worker::PictureFile]), existingName(myFiles[Worker::MaskFile]));
    if (sendsBorder())
        lines << borderToOrderTxt(myArea, *counterA);
    return lines.join(QLatin1Char('\n'));
}

QString ETOptimizeJobImageAbstractArea::toOrderTxt(int* counterA, int*, int*)
{
    // Returns before the counter is touched, so a broken photo leaves no gap in the numbers.
    if (myBroken) {
        qWarning("ETOptimizeJobImageAbstractArea::toOrderTxt: skipping broken Image");
        return QString();
    }
    int own = 1;
    int* counter = counterA ? counterA : &own;
    QStringList pages;
    for (ETPhotoFunPage* page :
         pagesToWrite(myArea, "ETOptimizeJobImageAbstractArea::toOrderTxt strange: image is on no page!")) {
        pages << pageToOrderTxt(counter, page);
        // Moves past the picture's number, so that the next page, or the next job sharing the
        // counter, starts on a free one.
        ++*counter;
    }
    return pages.join(QLatin1Char('\n'));
}

void ETOptimizeJobImageAbstractArea::buildXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, ETAPMBill&)
{
    // The files of a broken job have been removed, so parts for them would point to nothing.
    if (myBroken) {
        qWarning("ETOptimizeJobImageAbstractArea::buildXTCI: skipping broken Image");
        return;
    }
    for (ETPhotoFunPage* page :
         pagesToWrite(myArea, "ETOptimizeJobImageAbstractArea::buildXTCI strange: image is on no page!"))
        pageToXTCI(doc, parent, partCounter, page);
}

// A job that failed only at writing is not listed, because its photo could be read;
// storeWorkerResult has passed it to noteUnwritten instead.
QStringList ETOptimizeJobImageAbstractArea::brokenFiles()
{
    return myBroken && !myUnwrittenOnly ? QStringList{sourceFileName()} : QStringList();
}
