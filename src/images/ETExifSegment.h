// The EXIF block of a JPEG file carried over to a JPEG the program writes
// from it (a turned or edited photo saved by the photo viewer, a turned
// picture of a book, an order picture): the source's APP1 "Exif" segment is
// copied as it is (capture date, camera, exposure, GPS position, every tag
// the program does not read itself), with the orientation tag set to the
// one of the written pixels, the pixel size tags set to the written size
// and the embedded thumbnail (which shows the old pixels) unlinked. The
// source is untrusted: a block that cannot be walked safely is left out.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class ETExifSegment
{
public:
    // The payload of the first APP1 "Exif" segment of the JPEG file (from
    // "Exif\0\0" on); empty when it has none or is no JPEG.
    static QByteArray read(const QString& jpegPath);
    // The segment with the orientation (1 to 8) and the pixel size written
    // in, and no next directory after the first; empty when the block is
    // damaged.
    static QByteArray patched(const QByteArray& segment, int orientation, const QSize& pixels);
    // The JPEG with the segment as an APP1 right after its start (and its
    // JFIF segment, when it has one); empty when the bytes are no JPEG or
    // the segment too long for one.
    static QByteArray inserted(const QByteArray& jpeg, const QByteArray& segment);
};
