#pragma once

#include <QImage>
#include <QString>

#include <mutex>

// The pictures that page surroundings share: the barcode dummy, the binding,
// hook, hole and spiral-loop pictures of the resource folder's
// "decorations", and strips of spiral loops. Each picture is decoded once and
// kept for the rest of the run; a picture that cannot be loaded is tried
// again on the next call (drawing the null image it gives paints nothing).
// Pages are measured and painted on several threads: every cache is guarded.
class ETSurroundingPictures
{
public:
    // A picture of the decorations folder by file name.
    static QImage decoration(const QString& fileName);
    // "icons/photofun/dummy-barcode.png" of the resource folder.
    static QImage barcodeDummy();

    // One strip of spiral loops and the loop count it was made for.
    struct Strip
    {
        std::mutex mutex;
        QImage image;
        int loops = -1;
    };
    // The loops laid out side by side (horizontal) or one under the other,
    // each followed by a gap of gapRatio times its width (height); made anew
    // only when the count changed or the strip is null. Empty for a null loop.
    static QImage strip(Strip& cache, const QImage& loop, int loops, double gapRatio, Qt::Orientation direction);

private:
    static QImage kept(const QString& path);
};
