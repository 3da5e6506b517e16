#include "ETExifSegment.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSet>

#include <algorithm>
#include <cstring>

namespace {

// An APP1 segment's payload fits its 16-bit length with the length itself.
constexpr qsizetype ExifSegmentMaximum = 65533;
// The header segments of a JPEG before its EXIF block are read at most this far.
constexpr qint64 ExifHeaderReadLimit = 1024 * 1024;

constexpr quint16 ExifSegmentImageWidth = 0x0100;
constexpr quint16 ExifSegmentImageLength = 0x0101;
constexpr quint16 ExifSegmentOrientation = 0x0112;
constexpr quint16 ExifSegmentExifDirectory = 0x8769;
constexpr quint16 ExifSegmentPixelXDimension = 0xA002;
constexpr quint16 ExifSegmentPixelYDimension = 0xA003;
constexpr quint16 ExifSegmentGpsDirectory = 0x8825;
constexpr quint16 ExifSegmentInteropDirectory = 0xA005;
constexpr quint16 ExifSegmentByte = 1;
constexpr quint16 ExifSegmentShort = 3;
constexpr quint16 ExifSegmentLong = 4;
constexpr quint16 ExifSegmentSignedByte = 6;
constexpr quint16 ExifSegmentSignedShort = 8;
constexpr quint16 ExifSegmentSignedLong = 9;

// The TIFF block inside the segment, read and written in its byte order.
class ExifSegmentTiff
{
public:
    explicit ExifSegmentTiff(QByteArray* segment) : mySegment(segment) {}

    bool open()
    {
        if (mySegment->size() < 6 + 8 || std::memcmp(mySegment->constData(), "Exif\0\0", 6) != 0)
            return false;
        const char* order = mySegment->constData() + 6;
        if (std::memcmp(order, "II", 2) == 0)
            myBig = false;
        else if (std::memcmp(order, "MM", 2) == 0)
            myBig = true;
        else
            return false;
        return get16(2) == 42;
    }

    bool fits(quint64 offset, quint64 length) const
    {
        const quint64 size = quint64(mySegment->size() - 6);
        return offset <= size && length <= size - offset;
    }

    quint16 get16(quint64 at) const
    {
        const auto* p = reinterpret_cast<const uchar*>(mySegment->constData() + 6 + at);
        return myBig ? quint16((p[0] << 8) | p[1]) : quint16((p[1] << 8) | p[0]);
    }

    quint32 get32(quint64 at) const
    {
        const auto* p = reinterpret_cast<const uchar*>(mySegment->constData() + 6 + at);
        return myBig ? (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3]
                     : (quint32(p[3]) << 24) | (quint32(p[2]) << 16) | (quint32(p[1]) << 8) | p[0];
    }

    void set16(quint64 at, quint16 value)
    {
        char* p = mySegment->data() + 6 + at;
        p[myBig ? 0 : 1] = char(value >> 8);
        p[myBig ? 1 : 0] = char(value & 0xFF);
    }

    void set32(quint64 at, quint32 value)
    {
        char* p = mySegment->data() + 6 + at;
        for (int i = 0; i < 4; ++i)
            p[myBig ? i : 3 - i] = char((value >> (8 * (3 - i))) & 0xFF);
    }

    // The directory's entry count, when its entries fit (the link to a
    // next directory may not).
    bool directory(quint64 at, quint16* count) const
    {
        if (!fits(at, 2))
            return false;
        *count = get16(at);
        return fits(at + 2, quint64(*count) * 12);
    }

    // Writes the value into an entry of one whole number (a byte, short or
    // long, signed or not); false for an entry of another kind.
    bool setNumber(quint64 entry, quint32 value)
    {
        if (get32(entry + 4) != 1)
            return false;
        switch (get16(entry + 2)) {
        case ExifSegmentByte: mySegment->data()[6 + entry + 8] = char(std::min<quint32>(value, 0xFF)); return true;
        case ExifSegmentSignedByte: mySegment->data()[6 + entry + 8] = char(std::min<quint32>(value, 0x7F)); return true;
        case ExifSegmentShort: set16(entry + 8, quint16(std::min<quint32>(value, 0xFFFF))); return true;
        case ExifSegmentSignedShort: set16(entry + 8, quint16(std::min<quint32>(value, 0x7FFF))); return true;
        case ExifSegmentLong: set32(entry + 8, value); return true;
        case ExifSegmentSignedLong: set32(entry + 8, std::min<quint32>(value, 0x7FFFFFFF)); return true;
        default: return false;
        }
    }

    // Sets the tags of the first directory and of every directory linked
    // from it (the camera's, the GPS and the interoperability directory, as
    // readers follow them, whatever the link's format): every orientation
    // tag, and the pixel size. False when an orientation tag cannot be set
    // or an entry is malformed.
    bool patchDirectories(quint64 first, int orientation, const QSize& pixels)
    {
        static constexpr int bytesPerFormat[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
        QList<quint64> pending {first};
        QSet<quint64> visited;
        while (!pending.isEmpty()) {
            const quint64 at = pending.takeLast();
            quint16 count = 0;
            if (visited.contains(at) || !directory(at, &count))
                continue;
            visited.insert(at);
            for (quint16 i = 0; i < count; ++i) {
                const quint64 entry = at + 2 + quint64(i) * 12;
                const quint16 format = get16(entry + 2);
                if (format == 0 || format > 12)
                    return false;
                switch (get16(entry)) {
                case ExifSegmentOrientation:
                    if (!setNumber(entry, quint32(orientation)))
                        return false;
                    break;
                case ExifSegmentImageWidth:
                case ExifSegmentPixelXDimension: setNumber(entry, quint32(pixels.width())); break;
                case ExifSegmentImageLength:
                case ExifSegmentPixelYDimension: setNumber(entry, quint32(pixels.height())); break;
                case ExifSegmentExifDirectory:
                case ExifSegmentGpsDirectory:
                case ExifSegmentInteropDirectory: {
                    // The link is the first four bytes of the value, in the
                    // entry or where it points.
                    const quint64 bytes = quint64(get32(entry + 4)) * quint64(bytesPerFormat[format]);
                    quint64 value = entry + 8;
                    if (bytes > 4) {
                        value = get32(entry + 8);
                        if (!fits(value, std::max<quint64>(bytes, 4)))
                            return false;
                    }
                    pending.append(get32(value));
                    break;
                }
                default: break;
                }
            }
        }
        return true;
    }

private:
    QByteArray* mySegment;
    bool myBig = false;
};

} // namespace

QByteArray ETExifSegment::read(const QString& jpegPath)
{
    QFile file(jpegPath);
    if (!QFileInfo(jpegPath).isFile() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray head = file.read(ExifHeaderReadLimit);
    if (head.size() < 4 || uchar(head.at(0)) != 0xFF || uchar(head.at(1)) != 0xD8)
        return QByteArray();
    qsizetype at = 2;
    while (at + 4 <= head.size()) {
        if (uchar(head.at(at)) != 0xFF)
            return QByteArray();
        const uchar marker = uchar(head.at(at + 1));
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // The scan (or the image's end) comes after all header segments.
        if (marker == 0xDA || marker == 0xD9)
            return QByteArray();
        const qsizetype length = (qsizetype(uchar(head.at(at + 2))) << 8) | uchar(head.at(at + 3));
        if (length < 2 || at + 2 + length > head.size())
            return QByteArray();
        const QByteArray payload = head.mid(at + 4, length - 2);
        if (marker == 0xE1 && payload.startsWith(QByteArray("Exif\0\0", 6)))
            return payload;
        at += 2 + length;
    }
    return QByteArray();
}

QByteArray ETExifSegment::patched(const QByteArray& segment, int orientation, const QSize& pixels)
{
    QByteArray result = segment;
    ExifSegmentTiff tiff(&result);
    if (result.size() > ExifSegmentMaximum || !tiff.open())
        return QByteArray();
    const quint64 first = tiff.get32(4);
    if (!tiff.patchDirectories(first, orientation >= 1 && orientation <= 8 ? orientation : 1, pixels))
        return QByteArray();
    quint16 count = 0;
    if (!tiff.directory(first, &count))
        return QByteArray();
    // The next directory holds the thumbnail of the pixels as they were.
    const quint64 next = first + 2 + quint64(count) * 12;
    if (tiff.fits(next, 4))
        tiff.set32(next, 0);
    return result;
}

QByteArray ETExifSegment::inserted(const QByteArray& jpeg, const QByteArray& segment)
{
    if (segment.isEmpty() || segment.size() > ExifSegmentMaximum || jpeg.size() < 4 || uchar(jpeg.at(0)) != 0xFF
        || uchar(jpeg.at(1)) != 0xD8)
        return QByteArray();
    qsizetype at = 2;
    // After the JFIF segment, which comes first where there is one.
    if (uchar(jpeg.at(2)) == 0xFF && uchar(jpeg.at(3)) == 0xE0 && jpeg.size() >= 6) {
        const qsizetype length = (qsizetype(uchar(jpeg.at(4))) << 8) | uchar(jpeg.at(5));
        if (length >= 2 && 4 + length <= jpeg.size())
            at = 4 + length;
    }
    const qsizetype length = segment.size() + 2;
    QByteArray header("\xFF\xE1", 2);
    header.append(char((length >> 8) & 0xFF));
    header.append(char(length & 0xFF));
    return jpeg.left(at) + header + segment + jpeg.mid(at);
}
