// Cuts a thumbnail to the aspect ratio of its picture, inside a small
// border, for the picture evaluators of the automatic layout. Holds only
// constants; usable from any thread.
#pragma once

#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>

class ETThumbnailFactory : public QObject
{
    Q_OBJECT

public:
    // Created on first use from any thread; never destroyed.
    static ETThumbnailFactory* instance();

    int border() const { return m_border; }

    // The thumbnail centred on a transparent ARGB picture of the inner size
    // (the thumbnail less the border and 2 pixels on each axis), one side
    // shortened to the aspect ratio of pictureSize. A picture size with a
    // side of 0 keeps the thumbnail's own ratio; a null thumbnail or an inner
    // size without area gives a null picture.
    QImage cropToAspect(const QImage& thumbnail, const QSize& pictureSize) const;
    // The part of a thumbnail of that size that cropToAspect keeps, in the
    // thumbnail's coordinates (beyond its edges where the thumbnail's ratio
    // is far from the picture's). Empty where cropToAspect gives a null
    // picture.
    QRect aspectRect(const QSize& thumbnail, const QSize& pictureSize) const;

private:
    ETThumbnailFactory();

    const int m_border = 2;
};
