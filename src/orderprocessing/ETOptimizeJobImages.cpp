#include "ETOptimizeJobImages.h"

#include "ETAPMBill.h"
#include "ETBackgroundJob.h"
#include "ETEditImageManipulator.h"
#include "ETFileHandler.h"
#include "ETImage.h"
#include "ETImageDiskHandlingPool.h"
#include "ETImageLoader.h"
#include "ETJpegRegionReader.h"
#include "ETMetaData.h"
#include "ETOptimizeJobLogFile.h"
#include "ETOrder.h"
#include "ETProductAbstract.h"
#include "ETProductImageDVD.h"
#include "ETRequesterController.h"
#include "Exif.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QTemporaryFile>
#include <QTransform>

#include <algorithm>

namespace {

// Print height of the highest format, whatever formats are ordered.
constexpr int OptimizeJobImagesMinimumHeight = 1000;

// What a picture's work needs, copied on the order thread.
struct OptimizeJobImagesSnapshot
{
    ETImage* picture = nullptr;
    QString picturePath;
    QString orderFolder;
    int targetHeight = OptimizeJobImagesMinimumHeight;
    int cropType = 1;
    int quarterTurns = 0;
};

// The picture work off the order thread; the prepared JPEG under a
// temporary name in the order folder, removed with the worker unless the
// job took it over.
class OptimizeJobImagesWorker : public ETBackgroundJob
{
public:
    explicit OptimizeJobImagesWorker(const OptimizeJobImagesSnapshot& snapshot)
        : ETBackgroundJob(1), mySnapshot(snapshot)
    {
    }
    ~OptimizeJobImagesWorker() override
    {
        if (!myTemporary.isEmpty())
            QFile::remove(myTemporary);
    }

    bool succeeded() const { return mySucceeded; }
    // The picture was prepared but could not be written.
    bool writeFailed() const { return myWriteFailed; }
    QString temporaryPath() const { return myTemporary; }
    void releaseTemporary() { myTemporary.clear(); }
    QImage preview() const { return myPreview; }

protected:
    void run() override
    {
        // The record is read before its values are set, so that a later
        // read does not overwrite them.
        ETMetaData metaData{QFileInfo(mySnapshot.picturePath)};
        metaData.value(ETMetaData::Width);
        QImage prepared = prepareFromJpeg();
        if (prepared.isNull()) {
            int divisor = 1;
            const QImage loaded =
                mySnapshot.picture ? mySnapshot.picture->fullImageWithFallback(&divisor, 0) : QImage();
            prepared = ETOptimizeJobImages::preparePicture(loaded, divisor, mySnapshot.targetHeight,
                                                           mySnapshot.cropType, mySnapshot.quarterTurns);
        }
        if (prepared.isNull())
            return;
        myWriteFailed = true;
        myPreview = prepared.scaled(300, 300, Qt::KeepAspectRatio, Qt::FastTransformation);
        // The pixels are upright now: the file carries no turn instruction.
        metaData.setValue(ETMetaData::Width, prepared.width());
        metaData.setValue(ETMetaData::Height, prepared.height());
        metaData.setValue(ETMetaData::Orientation, 1);
        {
            // Reserves a fresh name in the order folder; the file handler writes over it.
            QTemporaryFile file(QDir(mySnapshot.orderFolder).filePath(QStringLiteral(".prepare-XXXXXX.jpg")));
            file.setAutoRemove(false);
            if (!file.open())
                return;
            myTemporary = file.fileName();
        }
        mySucceeded = ETFileHandler().saveImage(prepared, QFileInfo(myTemporary), &metaData, 75, false)
                      && QFileInfo(myTemporary).size() > 0;
        myWriteFailed = !mySucceeded;
    }

private:
    // The picture decoded in part by the JPEG library, turned as the image
    // cache would turn the whole load; null when the picture is no JPEG the
    // library takes, its record disagrees with the file, or the whole load
    // would have been refused (the reduced loads then serve as before).
    QImage prepareFromJpeg()
    {
        ETMetaData* record = mySnapshot.picture ? mySnapshot.picture->metaData() : nullptr;
        if (!record || mySnapshot.picturePath.isEmpty())
            return QImage();
        ETJpegRegionReader reader(mySnapshot.picturePath);
        if (!reader.canRead() || !reader.wholeFitsAllocationLimit() || record->rawSize() != reader.size())
            return QImage();
        // The decode's size confirms the record, as after a whole load.
        ETImageLoader::recordDecodedSize(record, reader.size());
        const int orientation = Exif::orientationEnabled() ? record->intValue(ETMetaData::Orientation) : -1;
        return ETOptimizeJobImages::preparePicture(reader, orientation, mySnapshot.targetHeight, mySnapshot.cropType,
                                                   mySnapshot.quarterTurns);
    }

    const OptimizeJobImagesSnapshot mySnapshot;
    bool mySucceeded = false;
    bool myWriteFailed = false;
    QString myTemporary;
    QImage myPreview;
};

bool optimizeJobImagesIsDVD(const ETProductAbstract* product)
{
    return dynamic_cast<const ETProductImageDVD*>(product) != nullptr;
}

// The kept rectangle of the whole lying picture at m eighths of its size,
// position and size rounded apart, inside the picture.
QRect optimizeJobImagesScaledRect(const QRect& keep, int m, const QSize& scaledSize)
{
    const double scale = m / 8.0;
    return QRect(qRound(keep.x() * scale), qRound(keep.y() * scale), qRound(keep.width() * scale),
                 qRound(keep.height() * scale))
        .intersected(QRect(QPoint(0, 0), scaledSize));
}

// The lying picture turned as ordered (a portrait picture was laid down by
// a quarter turn).
QImage optimizeJobImagesTurn(const QImage& picture, bool portrait, int quarterTurns)
{
    int turns = quarterTurns - (portrait ? 1 : 0);
    if (turns < 0)
        turns += 4;
    turns %= 4;
    return turns > 0 ? picture.transformed(QTransform().rotate(90 * turns)) : picture;
}

QString optimizeJobImagesDate(const QDateTime& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yy")) : QString();
}

} // namespace

ETOptimizeJobImages::ETOptimizeJobImages(ETOrder* order, ETImage* picture, int paperType)
    : myOrder(order), myPicture(picture), myPaperType(paperType)
{
}

ETOptimizeJobImages::ETOptimizeJobImages(ETOrder* order, ETImage* picture)
    : ETOptimizeJobImages(order, picture, order ? order->paperType() : 1)
{
}

ETOptimizeJobImages::~ETOptimizeJobImages() = default;

void ETOptimizeJobImages::addEntry(int amount, ETProductAbstract* product, int optimize, int cropType,
                                   int quarterTurns, int archive)
{
    if (archive < 0)
        archive = ETOrderableItem::archiveFor(product);
    myEntries.append(Entry{amount, product, optimize, cropType, quarterTurns, archive});
}

int ETOptimizeJobImages::cropType() const
{
    return myEntries.isEmpty() ? 1 : myEntries.first().cropType;
}

void ETOptimizeJobImages::setLogFileJob(ETOptimizeJobLogFile* job)
{
    myLogFileJob.reset(job);
    if (myLogFileJob)
        myLogFileJob->setOnCD(onCD());
}

void ETOptimizeJobImages::setOnCD(bool onCD)
{
    ETOptimizeJob::setOnCD(onCD);
    if (myLogFileJob)
        myLogFileJob->setOnCD(onCD);
}

QFileInfo ETOptimizeJobImages::preparedFile()
{
    if (myPreparedFile.filePath().isEmpty())
        myPreparedFile = ETImageDiskHandlingPool::instance()->uniqueFileInfo(QStringLiteral("I.jpg"));
    return myPreparedFile;
}

QString ETOptimizeJobImages::preparedFileName()
{
    return preparedFile().fileName();
}

QString ETOptimizeJobImages::preparedFilePath()
{
    return preparedFile().absoluteFilePath();
}

qint64 ETOptimizeJobImages::preparedFileSize()
{
    return QFileInfo(preparedFilePath()).size();
}

QString ETOptimizeJobImages::pictureFileName() const
{
    // A picture edited for the order lives in a temporary file: the lab
    // labels it with the name of the picture it was made from.
    return myPicture ? myPicture->masterImage()->fileInfo().fileName() : QString();
}

QDateTime ETOptimizeJobImages::pictureDateTime() const
{
    return myPicture ? myPicture->dateTime() : QDateTime();
}

int ETOptimizeJobImages::targetHeight() const
{
    if (myEntries.isEmpty())
        qFatal("Programmfehler: myDetails darf nicht leer sein in ETOptimizeJobImages::smallestProduct()");
    ETProductAbstract* largest = myEntries.first().product;
    int height = largest ? largest->pixelSize().height() : 0;
    for (const Entry& entry : myEntries) {
        const int entryHeight = entry.product ? entry.product->pixelSize().height() : 0;
        if (entryHeight > height) {
            largest = entry.product;
            height = entryHeight;
        }
    }
    return std::max(height, OptimizeJobImagesMinimumHeight);
}

QRect ETOptimizeJobImages::cropRect(const QSize& size, int cropType)
{
    const int w = size.width();
    const int h = size.height();
    // The ratio as a fraction, compared in integers so that 4000 × 3000
    // counts as exactly 4:3.
    int num = 0;
    int den = 1;
    if (cropType == 2) {
        num = 3;
        den = 2;
    } else if (cropType == 3) {
        num = 4;
        den = 3;
    }
    if (num == 0 || w <= 0 || h <= 0 || qint64(w) * den == qint64(h) * num)
        return QRect(QPoint(0, 0), size);
    // One pixel is trimmed at both ends of the short side as well.
    if (qint64(w) * den > qint64(h) * num) {
        const int newWidth = int(qint64(h) * num / den);
        const int margin = std::max(w - newWidth, 2);
        const int half = margin / 2;
        return QRect(half, 1, newWidth - 2, h - 2);
    }
    const int newHeight = int(qint64(w) * den / num);
    const int margin = std::max(h - newHeight, 2);
    const int half = margin / 2;
    return QRect(1, half, w - 2, newHeight - 2);
}

QImage ETOptimizeJobImages::preparePicture(const QImage& loaded, int divisor, int targetHeight, int cropType,
                                           int quarterTurns)
{
    if (loaded.isNull())
        return QImage();
    // A reduced load too small for the print is not sent.
    if (divisor > 1 && targetHeight > 2 * loaded.width())
        return QImage();
    QImage picture = loaded;
    int remembered = 0;
    if (picture.height() > picture.width()) {
        picture = picture.transformed(QTransform().rotate(90));
        remembered = 1;
    }
    const QRect keep = cropRect(picture.size(), cropType);
    if (keep != picture.rect())
        picture = picture.copy(keep);
    if (targetHeight < picture.height()) {
        picture = picture.scaledToHeight(targetHeight, Qt::SmoothTransformation);
        // The right-most column goes, as the lab expects.
        picture = picture.copy(0, 0, picture.width() - 1, picture.height());
    }
    return optimizeJobImagesTurn(picture, remembered == 1, quarterTurns);
}

QImage ETOptimizeJobImages::preparePicture(ETJpegRegionReader& reader, int orientation, int targetHeight,
                                           int cropType, int quarterTurns)
{
    // A grey picture the cache leaves as stored stays grey there: scaled
    // otherwise than here.
    if (!reader.canRead() || (orientation < 0 && reader.isGrayscale()))
        return QImage();
    const bool turned = orientation >= 5 && orientation <= 8;
    auto shown = [turned](const QSize& stored) { return turned ? stored.transposed() : stored; };
    // A portrait picture is cut and scaled lying (turned a quarter clockwise).
    const bool portrait = shown(reader.size()).height() > shown(reader.size()).width();
    auto lying = [&](const QSize& stored) { return portrait ? shown(stored).transposed() : shown(stored); };
    const QRect keep = cropRect(lying(reader.size()), cropType);
    if (keep.isEmpty())
        return QImage();
    // The print's size as scaling the whole picture's cut to the height gives it.
    const bool scales = targetHeight < keep.height();
    const QSize print = scales ? QSize(qRound(qreal(targetHeight) / keep.height() * keep.width()), targetHeight)
                               : keep.size();
    int eighths = 8;
    QRect part = keep;
    if (scales) {
        for (const int m : {1, 2, 4}) {
            const QRect scaled = optimizeJobImagesScaledRect(keep, m, lying(reader.scaledSize(m)));
            if (scaled.width() >= print.width() && scaled.height() >= print.height()) {
                eighths = m;
                part = scaled;
                break;
            }
        }
    }
    const QSize storedSize = reader.scaledSize(eighths);
    const QRect upright = portrait ? ETJpegRegionReader::storedRect(part, shown(storedSize), 6) : part;
    QImage picture = reader.read(eighths, ETJpegRegionReader::storedRect(upright, storedSize, orientation));
    if (picture.isNull())
        return QImage();
    // Turned upright (and in 32 bits) as the image cache turns a whole load.
    if (orientation >= 0 && ((orientation >= 2 && orientation <= 8) || picture.format() != QImage::Format_RGB32))
        picture = ETEditImageManipulator::applyExifOrientation(picture, orientation);
    if (portrait)
        picture = picture.transformed(QTransform().rotate(90));
    if (picture.size() != part.size())
        return QImage();
    if (scales) {
        picture = picture.scaled(print, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The right-most column goes, as the lab expects.
        picture = picture.copy(0, 0, picture.width() - 1, picture.height());
    }
    return optimizeJobImagesTurn(picture, portrait, quarterTurns);
}

QString ETOptimizeJobImages::backprintName(const QString& fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? fileName.left(dot) : fileName;
    return base.right(15);
}

bool ETOptimizeJobImages::prepareHeavyStuff()
{
    const std::unique_ptr<ETBackgroundJob> worker = createWorker();
    worker->execute();
    return storeWorkerResult(worker.get());
}

std::unique_ptr<ETBackgroundJob> ETOptimizeJobImages::createWorker()
{
    OptimizeJobImagesSnapshot snapshot;
    snapshot.picture = myPicture;
    snapshot.picturePath = myPicture ? myPicture->absoluteFilePath() : QString();
    snapshot.orderFolder = ETImageDiskHandlingPool::instance()->orderFolder().absolutePath();
    snapshot.targetHeight = targetHeight();
    snapshot.cropType = cropType();
    snapshot.quarterTurns = myEntries.isEmpty() ? 0 : myEntries.first().quarterTurns;
    return std::make_unique<OptimizeJobImagesWorker>(snapshot);
}

bool ETOptimizeJobImages::storeWorkerResult(ETBackgroundJob* job)
{
    auto* worker = static_cast<OptimizeJobImagesWorker*>(job);
    // The name is reserved here, in the order the jobs are stored.
    const QFileInfo target = preparedFile();
    bool ok = worker->succeeded();
    bool written = !worker->writeFailed();
    if (ok) {
        QFile::remove(target.absoluteFilePath());
        ok = QFile::rename(worker->temporaryPath(), target.absoluteFilePath());
        written = ok;
        if (ok)
            worker->releaseTemporary();
    }
    myBroken = !ok;
    // The picture was read, its file could not be written: the order
    // folder failed, not the picture.
    myUnwrittenOnly = !written;
    if (ok) {
        emit workingOnImage(worker->preview());
    } else if (myUnwrittenOnly) {
        noteUnwritten(target.absoluteFilePath());
    } else {
        // The message box belongs to the GUI thread; the order goes on.
        const QString name = pictureFileName();
        ETRequesterController* requester = ETRequesterController::instance();
        QMetaObject::invokeMethod(
            requester, [requester, name] { requester->imageFileUnreadable(name); }, Qt::QueuedConnection);
    }
    if (myLogFileJob)
        myLogFileJob->prepareHeavyStuff();
    return ok;
}

QString ETOptimizeJobImages::toOrderTxt(int*, int*, int*)
{
    QStringList lines;
    const QString backprint = backprintName(pictureFileName());
    const QString date = optimizeJobImagesDate(pictureDateTime());
    for (const Entry& entry : std::as_const(myEntries)) {
        if (!entry.product || optimizeJobImagesIsDVD(entry.product))
            continue;
        lines << entry.product->orderTxtLines();
        lines << orderTxtLine(QStringLiteral("QTY"), 0, entry.amount);
        lines << orderTxtLine(QStringLiteral("OPTIMIZE"), 0, entry.optimize);
        lines << orderTxtLine(QStringLiteral("FILE"), 0, preparedFileName());
        lines << QStringLiteral("ORGFILE=") + pictureFileName();
        lines << QStringLiteral("BACKPRINT=%1 %2").arg(backprint, date);
        lines << orderTxtLine(QStringLiteral("PAPERTYPE"), 0, myPaperType);
        lines << QString();
    }
    return lines.join(QLatin1Char('\n'));
}

void ETOptimizeJobImages::buildXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, ETAPMBill& bill)
{
    const QString text =
        QStringLiteral("%1 %2").arg(optimizeJobImagesDate(pictureDateTime()), pictureFileName());
    for (const Entry& entry : std::as_const(myEntries)) {
        if (!entry.product || optimizeJobImagesIsDVD(entry.product))
            continue;
        int remaining = entry.amount;
        while (remaining > 0) {
            const int alike = bill.leadingSameLevelRecords(entry.product);
            int quantity = std::min(remaining, alike);
            if (alike <= 0) {
                // No price record left: the rest goes as one position.
                qWarning().noquote() << QStringLiteral("ETOptimizeJobImages::buildXTCI keine Preise mehr für %1 "
                                                       "Stück von %2")
                                            .arg(remaining)
                                            .arg(entry.product->articleNumber());
                quantity = remaining;
            }
            QDomElement position = doc.createElement(QStringLiteral("orderposition"));
            parent.appendChild(position);
            bool optimize = entry.optimize != 0;
            if (myPicture)
                ETOrderableItem::writePositionAttributes(position, quantity, entry.product,
                                                         partCounter ? *partCounter : 0, nullptr, &optimize,
                                                         entry.archive);
            if (myPaperType != 1)
                position.setAttribute(QStringLiteral("paper_type"), myPaperType);
            QDomElement parts = doc.createElement(QStringLiteral("parts"));
            position.appendChild(parts);
            QDomElement part = doc.createElement(QStringLiteral("part"));
            parts.appendChild(part);
            part.setAttribute(QStringLiteral("order_part_id"), 0);
            part.setAttribute(QStringLiteral("filename"), onCD() ? preparedFileName() : preparedFilePath());
            part.setAttribute(QStringLiteral("filesize"), QString::number(preparedFileSize()));
            part.setAttribute(QStringLiteral("text"), text);
            part.setAttribute(QStringLiteral("type"), QStringLiteral("file"));
            part.setAttribute(QStringLiteral("optimize"), entry.optimize);
            bill.writePriceAttributes(position, entry.product, quantity, true);
            if (partCounter)
                ++*partCounter;
            if (myLogFileJob) {
                int logCounter = 1;
                myLogFileJob->buildXTCI(doc, parts, &logCounter, bill);
            }
            remaining -= quantity;
        }
    }
}

QStringList ETOptimizeJobImages::brokenFiles()
{
    return myBroken && !myUnwrittenOnly ? QStringList{pictureFileName()} : QStringList();
}
