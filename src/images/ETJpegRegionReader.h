// Reads a part of a JPEG file at a reduced scale with the JPEG library
// itself: the library decodes only the block rows and columns around the
// part (cropped and skipped scanlines), at eighths/8 of the picture's size
// (its scaled inverse DCT), straight into the picture's own pixel format:
// 32-bit RGB for a colour picture, 8-bit grey for a grey one. The picture
// carries what the toolkit's JPEG reader gives it besides the pixels: the
// resolution, the comments as texts and the colour profile.
//
// The pixels are those the toolkit's reader gives for the same scale and
// part (the same library, the same decoding settings); a part is decoded
// with a margin so that its edges are smoothed as inside a whole decode.
// Pictures in other colour spaces (CMYK, YCCK) and files the library cannot
// read give a null picture: the caller then decodes through the toolkit.
// Any thread; one reader is used by one thread at a time.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class ETJpegRegionReader
{
public:
    explicit ETJpegRegionReader(const QString& path);
    ~ETJpegRegionReader();
    ETJpegRegionReader(const ETJpegRegionReader&) = delete;
    ETJpegRegionReader& operator=(const ETJpegRegionReader&) = delete;

    // Whether the file is a JPEG in a colour space the reader decodes.
    bool canRead() const { return myCanRead; }
    // The stored size (before any EXIF turn); empty when unreadable.
    QSize size() const { return mySize; }
    bool isGrayscale() const { return myGray; }
    // Whether the toolkit's image reader decodes the whole picture within
    // its allocation limit (callers that fall back to smaller loads when it
    // does not keep doing so).
    bool wholeFitsAllocationLimit() const;
    // The same for the whole picture decoded at eighths/8 (1 to 8).
    bool fitsAllocationLimit(int eighths) const;
    // The size of the whole picture decoded at eighths/8 (1 to 8), each side
    // rounded up as the library rounds it.
    QSize scaledSize(int eighths) const;
    // The part (in pixels of the picture decoded at eighths/8, clipped to
    // it) decoded; null when unreadable, the part is empty or the library
    // failed.
    QImage read(int eighths, const QRect& part);

    // The rectangle of the stored picture (of the given stored size) that
    // shows the rectangle of the picture as displayed after the EXIF
    // orientation (1 to 8; anything else counts as 1).
    static QRect storedRect(const QRect& displayed, const QSize& storedSize, int orientation);
    // The pixels every reader of the process has decoded so far (the margins
    // and whole blocks around the parts included).
    static qint64 decodedPixels();

private:
    QFile myFile;
    const uchar* myData = nullptr;
    qint64 myLength = 0;
    QByteArray myBytes;
    QSize mySize;
    bool myGray = false;
    bool myCanRead = false;
};
