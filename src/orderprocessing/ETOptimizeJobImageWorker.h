// The picture work of one image or background-image area, done off the
// order thread: a JPEG photo is decoded by the JPEG library only where the
// area shows it, at the fewest eighths of its size that still give the print
// size's pixels; any other photo (or one the library refuses) at a load size
// (whole, then a half, a quarter, an eighth and a sixteenth when the decoder
// refuses) and the visible part cut out. The cut is scaled to the print
// size, faded, and saved with its transparency mask and, for an area with a
// shadow, a shadow picture and its mask. Everything the work needs is copied on the order thread into a
// Snapshot, so the worker never reads the document. Files are written under
// temporary names in the order folder; the job renames them on the order
// thread in job order, so that the names are those of a serial run. Files
// not taken over are removed with the worker.
#pragma once

#include "ETBackgroundJob.h"

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>

class ETMetaData;

class ETOptimizeJobImageWorker : public ETBackgroundJob
{
    Q_OBJECT

public:
    // The files of one prepared picture, in the order they are saved.
    enum FileRole { PictureFile = 0, MaskFile = 1, ShadowFile = 2, ShadowMaskFile = 3, FileRoleCount = 4 };

    // What the work reads, copied from the area and its photo.
    struct Snapshot
    {
        QString photoPath;         // absolute; empty without a photo
        QSize photoSize;           // as displayed (orientation applied)
        int orientation = 1;       // the EXIF orientation the loaders apply
        QRectF visibleRect;        // in displayed photo pixels
        QSize areaSize;            // tenths of a millimetre
        int dpi = 300;
        bool keepAlpha = false;    // the area's flag bit 4
        bool shadow = false;
        int shadowIntensity = 0;
        QString orderFolder;
    };

    // Saves one file; the default writes through the file handler (JPEG of
    // quality 75, or PNG by suffix; the picture with its metadata record).
    using Saver = std::function<bool(FileRole role, const QImage& image, const QString& path, ETMetaData* metaData)>;
    // Replaces the saver for every worker (null restores the default).
    static void setSaver(Saver saver);
    // Saves through the installed saver (or the default).
    static bool saveFile(FileRole role, const QImage& image, const QString& path, ETMetaData* metaData);

    // fade, when given, lays the area's fading over the cut picture (it must
    // then run on the thread that owns the fading).
    explicit ETOptimizeJobImageWorker(const Snapshot& snapshot, std::function<void(QImage*)> fade = {});
    ~ETOptimizeJobImageWorker() override;

    // The print size of a picture: areaSize at dpi, grown until each side
    // reaches the minimum, never beyond what is available; each "×" and "/"
    // rounds both sides.
    static QSize targetPixelSize(const QSize& areaSize, int dpi, const QSize& minimum, const QSize& available);
    // The part of a photo loaded at a fraction (1 / factor) of its size that
    // shows the visible rectangle: x, y, width and height rounded.
    static QRect cropRect(const QRectF& visible, int factor, const QSize& loadSize);
    // The same for a photo decoded at any scale.
    static QRect cropRectAt(const QRectF& visible, double scale, const QSize& loadSize);
    // The fewest eighths of its size (1, 2, 4 or 8) a photo is decoded at so
    // that the cut of the visible rectangle still has the target's pixels;
    // shownSize gives the photo's size as displayed at m eighths.
    static int decodingEighths(const QRectF& visible, const QSize& target, const std::function<QSize(int)>& shownSize);
    // The alpha channel as grey values, one-bit when only 0 and 255 occur.
    static QImage alphaMask(const QImage& image);
    // The shadow of a picture: 32-bit black with alpha, the picture's alpha
    // weakened by the intensity (0 to 1), with the picture's resolution,
    // texts and colour space.
    static QImage shadowImage(const QImage& picture, double intensity);

    // Results, read on the order thread after the run.
    // Whether the role's file was attempted (its name is then asked for).
    bool attempted(FileRole role) const { return myAttempted[role]; }
    // Whether that mask came out one-bit (its name then ends in ".PNG").
    bool monoMask(FileRole role) const { return myMono[role]; }
    // Whether every attempted save succeeded (false too without a picture).
    bool succeeded() const { return mySucceeded; }
    // Whether a mask or shadow-mask save failed (the user is told).
    bool maskSaveFailed() const { return myMaskSaveFailed; }
    // Whether the picture was read but a file of it could not be written.
    bool writeFailed() const { return myWriteFailed; }
    QString temporaryPath(FileRole role) const { return myTemporary[role]; }
    // The file is the job's now: the worker no longer removes it.
    void releaseTemporary(FileRole role) { myTemporary[role].clear(); }
    // The picture as prepared (null on failure); a copy of at most 300
    // pixels for the processing screen.
    QImage preview() const { return myPreview; }
    QSize pictureSize() const { return myPictureSize; }

protected:
    void run() override;

private:
    QImage cutOutImage(int factor, ETMetaData* metaData);
    // The cut decoded by the JPEG library itself: only the visible part, at
    // the fewest eighths that keep the print size's pixels; null for a photo
    // it does not take (the loads of cutOutImage then serve).
    QImage cutOutRegion(ETMetaData* metaData);
    // Scales the cut to the print size t, fades it and records its size.
    QImage finishCut(QImage cut, const QSize& t, ETMetaData* metaData);
    QImage cutOutImageScaledDown(ETMetaData* metaData);
    QImage loadAt(const QSize& loadSize);
    // Saves under a new temporary name with the suffix; false when it failed.
    bool save(FileRole role, const QImage& image, const QString& suffix, ETMetaData* metaData);
    void removeTemporaries();

    const Snapshot mySnapshot;
    const std::function<void(QImage*)> myFade;
    bool myAttempted[FileRoleCount] = {false, false, false, false};
    bool myMono[FileRoleCount] = {false, false, false, false};
    QString myTemporary[FileRoleCount];
    bool mySucceeded = false;
    bool myMaskSaveFailed = false;
    bool myWriteFailed = false;
    QImage myPreview;
    QSize myPictureSize;
};
