#include "ETPictureFileCheck.h"

#include <QFile>

#include <cstring>

namespace {

constexpr unsigned char PngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

unsigned char pictureFileCheckByte(QByteArrayView bytes, qsizetype at)
{
    return static_cast<unsigned char>(bytes.at(at));
}

quint32 pictureFileCheckBigEndian(QByteArrayView bytes, qsizetype at, int count)
{
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | pictureFileCheckByte(bytes, at + i);
    return value;
}

// Markers without a length: the restart markers, TEM and a second SOI.
bool pictureFileCheckStandalone(unsigned char marker)
{
    return (marker >= 0xD0 && marker <= 0xD8) || marker == 0x01;
}

} // namespace

bool ETPictureFileCheck::isDamaged(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0)
        return false;
    // Mapped, the pages are read as the walk reaches them, and only the
    // entropy-coded data's 0xFF bytes are looked at.
    if (const uchar* mapped = file.map(0, file.size())) {
        const bool damaged = isDamaged(QByteArrayView(mapped, file.size()));
        file.unmap(const_cast<uchar*>(mapped));
        return damaged;
    }
    const QByteArray bytes = file.readAll();
    return isDamaged(QByteArrayView(bytes));
}

bool ETPictureFileCheck::isDamaged(QByteArrayView bytes)
{
    if (bytes.size() >= 3 && pictureFileCheckByte(bytes, 0) == 0xFF && pictureFileCheckByte(bytes, 1) == 0xD8
        && pictureFileCheckByte(bytes, 2) == 0xFF)
        return jpegIsDamaged(bytes);
    const QByteArrayView png(reinterpret_cast<const char*>(PngSignature), sizeof PngSignature);
    if (bytes.startsWith(png))
        return pngIsDamaged(bytes);
    return false;
}

bool ETPictureFileCheck::jpegIsDamaged(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    const char* data = bytes.data();
    qsizetype pos = 2;
    for (;;) {
        // As the decoder does, bytes before a marker are passed over.
        const void* found = pos < n ? std::memchr(data + pos, 0xFF, size_t(n - pos)) : nullptr;
        if (!found)
            return true;
        pos = static_cast<const char*>(found) - data;
        while (pos < n && pictureFileCheckByte(bytes, pos) == 0xFF)
            ++pos;
        if (pos >= n)
            return true;
        const unsigned char marker = pictureFileCheckByte(bytes, pos++);
        if (marker == 0xD9)
            return false;
        if (marker == 0x00 || pictureFileCheckStandalone(marker))
            continue;
        if (pos + 2 > n)
            return true;
        const quint32 length = pictureFileCheckBigEndian(bytes, pos, 2);
        if (length < 2 || pos + qsizetype(length) > n)
            return true;
        pos += length;
        if (marker != 0xDA)
            continue;
        // The scan's entropy-coded data runs to the next marker: a 0xFF
        // not followed by a stuffed zero or a restart marker.
        for (;;) {
            const void* next = pos < n ? std::memchr(data + pos, 0xFF, size_t(n - pos)) : nullptr;
            if (!next)
                return true;
            pos = static_cast<const char*>(next) - data;
            if (pos + 1 >= n)
                return true;
            const unsigned char following = pictureFileCheckByte(bytes, pos + 1);
            if (following == 0xFF) {
                ++pos;
                continue;
            }
            if (following == 0x00 || (following >= 0xD0 && following <= 0xD7)) {
                pos += 2;
                continue;
            }
            break;
        }
    }
}

bool ETPictureFileCheck::pngIsDamaged(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    qsizetype pos = qsizetype(sizeof PngSignature);
    // Each chunk: length, type, data, checksum.
    while (pos + 12 <= n) {
        const quint32 length = pictureFileCheckBigEndian(bytes, pos, 4);
        if (qsizetype(length) > n - pos - 12)
            return true;
        if (bytes.sliced(pos + 4, 4) == QByteArrayView("IEND"))
            return false;
        pos += 12 + qsizetype(length);
    }
    return true;
}
