// The preparation job of one picture of the cart ordered as prints: one
// JPEG in the order folder serves every cart line of that picture and crop
// type (an entry each: format, amount, optimisation, crop type, quarter
// turns), and each entry contributes its block of order.txt lines and its
// order positions. The DVD job uses the same jobs for a slideshow's
// pictures.
//
// The picture work (a JPEG decoded by the JPEG library only where it is
// kept and at the scale the print needs; any other picture loaded whole,
// reduced when the whole picture cannot be decoded; cut to the crop type's
// ratio; turned upright; scaled to the height the largest format needs;
// turned as ordered; saved) runs in a worker off the
// order thread, writing a temporary file. The file gets its name in the
// order folder when the job stores the worker's result on the order thread,
// so the names do not depend on which worker finished first; the order's
// log job, when this job carries it, runs after that.
#pragma once

#include "ETOptimizeJob.h"

#include <QDateTime>
#include <QFileInfo>
#include <QList>

#include <memory>

class ETImage;
class ETJpegRegionReader;
class ETOptimizeJobLogFile;
class ETOrder;
class ETProductAbstract;

class ETOptimizeJobImages : public ETOptimizeJob
{
    Q_OBJECT

public:
    // One cart line of the picture.
    struct Entry
    {
        int amount = 0;
        ETProductAbstract* product = nullptr;
        int optimize = 0;
        int cropType = 1;
        int quarterTurns = 0;
        // The "archive" of the line's product.
        int archive = 0;
    };

    // The order names the cart order the job serves (its address only) and
    // the paper of its prints: the order run gives the paper it took with
    // its value, so the job never reads the cart.
    ETOptimizeJobImages(ETOrder* order, ETImage* picture, int paperType);
    // The paper of the order's prints now (on the order's thread).
    ETOptimizeJobImages(ETOrder* order, ETImage* picture);
    ~ETOptimizeJobImages() override;

    // archive -1: the product's archive now (on the cart's thread).
    void addEntry(int amount, ETProductAbstract* product, int optimize, int cropType, int quarterTurns,
                  int archive = -1);
    const QList<Entry>& entries() const { return myEntries; }
    // The first entry's crop type, 1 without entries.
    int cropType() const;
    ETOrder* order() const { return myOrder; }
    ETImage* picture() const { return myPicture; }
    // The job takes the log job over, on this job's order way; it runs
    // after the picture's save was tried and adds its part to every order
    // position of this job.
    void setLogFileJob(ETOptimizeJobLogFile* job);
    ETOptimizeJobLogFile* logFileJob() const { return myLogFileJob.get(); }

    // The file the picture is prepared into, reserved in the order folder at
    // the first ask and the same from then on.
    QFileInfo preparedFile();
    QString preparedFileName();
    QString preparedFilePath();
    qint64 preparedFileSize();
    // The picture's own file name and capture date.
    QString pictureFileName() const;
    QDateTime pictureDateTime() const;

    // The print height of the highest format among the entries, at least
    // 1000 pixels.
    int targetHeight() const;

    // The rectangle of a w × h picture kept for the crop type (2: 3:2,
    // 3: 4:3; others and an exact ratio: the whole picture).
    static QRect cropRect(const QSize& size, int cropType);
    // The picture as the lab gets it: loaded at 1 / divisor of its size
    // (null when the load failed or was too small for the height), turned
    // upright, cut, scaled down to the target height, turned as ordered.
    static QImage preparePicture(const QImage& loaded, int divisor, int targetHeight, int cropType,
                                 int quarterTurns);
    // The same picture from a JPEG decoded by the JPEG library itself: only
    // the part kept, at the fewest eighths of its size (1, 2, 4 or 8) that
    // still give the print's pixels. orientation: the EXIF orientation the
    // picture is turned upright with as the image cache turns it (1 to 8),
    // 0 when the cache leaves it as stored. Null when the reader cannot
    // serve; the caller then loads the picture whole.
    static QImage preparePicture(ETJpegRegionReader& reader, int orientation, int targetHeight, int cropType,
                                 int quarterTurns);
    // The name printed on the back: the file name without its extension, its
    // last 15 characters.
    static QString backprintName(const QString& fileName);

    bool prepareHeavyStuff() override;
    std::unique_ptr<ETBackgroundJob> createWorker() override;
    // One block per entry that is not for a DVD: the product's lines, QTY,
    // OPTIMIZE, FILE, ORGFILE, BACKPRINT, PAPERTYPE and a blank line.
    QString toOrderTxt(int* counterA, int* counterB, int* counterC) override;
    // The entries' units spread over order positions as the bill prices
    // them alike, each with the prepared file as its one part.
    void buildXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, ETAPMBill& bill) override;
    // The picture's file name when it could not be prepared.
    QStringList brokenFiles() override;
    // The job's and its log job's.
    void setOnCD(bool onCD) override;

protected:
    bool storeWorkerResult(ETBackgroundJob* worker) override;

private:
    ETOrder* myOrder;
    ETImage* myPicture;
    int myPaperType = 1;
    QList<Entry> myEntries;
    QFileInfo myPreparedFile;
    std::unique_ptr<ETOptimizeJobLogFile> myLogFileJob;
    bool myBroken = false;
    // Broken because its file could not be written, not read.
    bool myUnwrittenOnly = false;
};
