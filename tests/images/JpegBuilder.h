// Builds JPEG header streams and EXIF (TIFF) blocks byte by byte, in either
// byte order, for the parser tests and the fuzzing seed corpus.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace JpegBuilder {

// An EXIF block: directories laid out one after the other, each followed by
// its out-of-line values; blobs (thumbnails) come last.
class Tiff
{
public:
    // These are the field type codes of the TIFF standard. They go into the entries as they are,
    // so the numbers must not change.
    enum Format { Byte = 1, Ascii = 2, Short = 3, Long = 4, Rational = 5, SByte = 6, Undefined = 7,
                  SShort = 8, SLong = 9, SRational = 10, Float = 11, Double = 12 };

    // Directory 0 exists from the start, so callers can add tags to it at once, and build() has a
    // first directory to point to.
    explicit Tiff(bool bigEndian)
        : m_big(bigEndian)
    {
        addIfd();
    }

    bool bigEndian() const { return m_big; }

    // Returns the index by which the other methods name the directory. Directories are only ever
    // appended, so an index stays valid.
    int addIfd()
    {
        m_ifds.append(Ifd());
        return m_ifds.size() - 1;
    }
    void setNext(int ifd, int nextIfd) { m_ifds[ifd].next = nextIfd; }
    // The raw value is written as it stands and wins over setNext(), so a test can make the chain
    // point outside the block or back to an earlier directory.
    void setNextRaw(int ifd, quint32 value) { m_ifds[ifd].nextRaw = value; m_ifds[ifd].hasNextRaw = true; }
    // Changes only the offset in the header. The directories stay where build() lays them out, so
    // a wrong value leads a parser astray on purpose.
    void setFirstOffset(quint32 offset) { m_firstOffset = offset; m_hasFirstOffset = true; }
    // Bytes between the header and the first directory (for a first offset above 8).
    void setLeadingGap(int bytes) { m_gap = bytes; }

    // Follows the block's byte order: 0x1234 becomes 12 34 in a big-endian block and 34 12 in a
    // little-endian one.
    QByteArray u16(quint16 v) const
    {
        QByteArray b(2, '\0');
        if (m_big) { b[0] = char(v >> 8); b[1] = char(v); } else { b[0] = char(v); b[1] = char(v >> 8); }
        return b;
    }
    QByteArray u32(quint32 v) const
    {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[m_big ? 3 - i : i] = char(v >> (8 * i));
        return b;
    }

    // Format and count are stored unchecked against the value, so entries that contradict
    // themselves can be built. The value must already be in the block's byte order, as u16() and
    // u32() give it.
    void addRaw(int ifd, quint16 tag, quint16 format, quint32 count, const QByteArray& value)
    {
        Entry e;
        e.tag = tag; e.format = format; e.count = count; e.data = value;
        m_ifds[ifd].entries.append(e);
    }
    void addShort(int ifd, quint16 tag, quint16 v) { addRaw(ifd, tag, Short, 1, u16(v)); }
    void addSShort(int ifd, quint16 tag, qint16 v) { addRaw(ifd, tag, SShort, 1, u16(quint16(v))); }
    void addLong(int ifd, quint16 tag, quint32 v) { addRaw(ifd, tag, Long, 1, u32(v)); }
    void addSLong(int ifd, quint16 tag, qint32 v) { addRaw(ifd, tag, SLong, 1, u32(quint32(v))); }
    // The count is the number of pairs, each taking 8 bytes, so even a single rational lies
    // outside its entry.
    void addRational(int ifd, quint16 tag, const QList<QPair<quint32, quint32>>& values, quint16 format = Rational)
    {
        QByteArray data;
        for (const auto& v : values)
            data += u32(v.first) + u32(v.second);
        addRaw(ifd, tag, format, quint32(values.size()), data);
    }
    void addRational(int ifd, quint16 tag, quint32 num, quint32 den) { addRational(ifd, tag, {{num, den}}); }
    void addSRational(int ifd, quint16 tag, qint32 num, qint32 den)
    {
        // The casts keep the bits of negative numbers: -1/3 is stored as 0xFFFFFFFF and 3, and the
        // format tells the reader to take them as signed.
        addRational(ifd, tag, {{quint32(num), quint32(den)}}, SRational);
    }
    // An ASCII text with its terminating NUL.
    void addAscii(int ifd, quint16 tag, const QByteArray& text)
    {
        QByteArray data = text;
        data.append('\0');
        // The count includes the NUL, so "abc" has count 4 and just fits into the entry itself.
        addRaw(ifd, tag, Ascii, quint32(data.size()), data);
    }
    void addBytes(int ifd, quint16 tag, quint16 format, const QByteArray& bytes)
    {
        addRaw(ifd, tag, format, quint32(bytes.size()), bytes);
    }
    // A UTF-16 text as the Windows tags store it (format byte).
    void addUtf16(int ifd, quint16 tag, const QString& text, bool bigEndianText = false, bool bom = false)
    {
        QByteArray data;
        if (bom)
            data += bigEndianText ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
        // Appends a terminating zero character. The text's byte order is chosen apart from the
        // block's, and the count is in bytes: "ab" gives 6, or 8 with the byte order mark.
        for (QChar c : text + QChar(0)) {
            const char16_t u = c.unicode();
            if (bigEndianText) { data.append(char(u >> 8)); data.append(char(u)); }
            else { data.append(char(u)); data.append(char(u >> 8)); }
        }
        addBytes(ifd, tag, Byte, data);
    }
    // A link to another directory (0x8769, 0xA005, 0x8825).
    void addSubIfd(int ifd, quint16 tag, int target)
    {
        Entry e;
        // Only the index of the target is kept, because its offset is not known until build() lays
        // the block out. The target must exist by then.
        e.tag = tag; e.format = Long; e.count = 1; e.kind = SubIfd; e.ref = target;
        m_ifds[ifd].entries.append(e);
    }
    // An embedded thumbnail: offset (0x0201) and length (0x0202) of a blob;
    // the adjustments move them for out-of-range tests.
    void addThumbnail(int ifd, const QByteArray& jpeg, qint64 offsetAdjust = 0, qint64 lengthAdjust = 0)
    {
        m_blobs.append(jpeg);
        Entry off;
        // Both entries refer to the same blob, one for its place and one for its size, and build()
        // fills in the numbers.
        off.tag = 0x0201; off.format = Long; off.count = 1; off.kind = BlobOffset; off.ref = m_blobs.size() - 1;
        off.adjust = offsetAdjust;
        Entry len;
        len.tag = 0x0202; len.format = Long; len.count = 1; len.kind = BlobLength; len.ref = m_blobs.size() - 1;
        len.adjust = lengthAdjust;
        m_ifds[ifd].entries.append(off);
        m_ifds[ifd].entries.append(len);
    }

    QByteArray build() const
    {
        // First pass: where each directory and blob lies.
        QList<quint32> ifdOffsets;
        // The header takes 8 bytes, and all offsets count from the start of the block.
        quint32 pos = 8 + quint32(m_gap);
        for (const Ifd& ifd : m_ifds) {
            ifdOffsets.append(pos);
            // A directory is a 2-byte count, 12 bytes per entry and a 4-byte link. At offset 8
            // with two entries and one 8-byte value it takes 30 + 8 bytes, so the next begins at
            // 46.
            pos += 2 + 12 * quint32(ifd.entries.size()) + 4;
            for (const Entry& e : ifd.entries)
                if (e.kind == Plain && e.data.size() > 4)
                    pos += quint32(e.data.size());
        }
        QList<quint32> blobOffsets;
        for (const QByteArray& blob : m_blobs) {
            blobOffsets.append(pos);
            pos += quint32(blob.size());
        }

        QByteArray out = m_big ? QByteArray("MM") : QByteArray("II");
        out += u16(42);
        out += u32(m_hasFirstOffset ? m_firstOffset : ifdOffsets.value(0));
        out += QByteArray(m_gap, '\0');
        for (int i = 0; i < m_ifds.size(); ++i) {
            const Ifd& ifd = m_ifds.at(i);
            // Out-of-line values begin right behind the link, at 38 in that example. This pass
            // must use the same sizes and the same limit of 4 bytes as the first, or the offsets
            // no longer match the data.
            quint32 dataPos = ifdOffsets[i] + 2 + 12 * quint32(ifd.entries.size()) + 4;
            QByteArray data;
            out += u16(quint16(ifd.entries.size()));
            for (const Entry& e : ifd.entries) {
                out += u16(e.tag) + u16(e.format) + u32(e.count);
                switch (e.kind) {
                case SubIfd:
                    out += u32(ifdOffsets.at(e.ref));
                    break;
                case BlobOffset:
                    // Adds in 64 bits and then cuts to 32, so an adjustment may go below zero: a
                    // blob at 100 moved by -101 gives 0xFFFFFFFF.
                    out += u32(quint32(qint64(blobOffsets.at(e.ref)) + e.adjust));
                    break;
                case BlobLength:
                    out += u32(quint32(qint64(m_blobs.at(e.ref).size()) + e.adjust));
                    break;
                case Plain:
                    if (e.data.size() > 4) {
                        out += u32(dataPos);
                        dataPos += quint32(e.data.size());
                        data += e.data;
                    } else {
                        // Short values sit at the front of the 4-byte field with zeros behind: a
                        // big-endian short 1 becomes 00 01 00 00.
                        out += e.data + QByteArray(4 - e.data.size(), '\0');
                    }
                    break;
                }
            }
            // Without a raw value or a next directory the link is 0, which ends the chain.
            if (ifd.hasNextRaw)
                out += u32(ifd.nextRaw);
            else
                out += u32(ifd.next >= 0 ? ifdOffsets.at(ifd.next) : 0);
            out += data;
        }
        for (const QByteArray& blob : m_blobs)
            out += blob;
        return out;
    }

private:
    // The kind decides what ref means: a directory index for SubIfd, a blob index for the two blob
    // kinds, and nothing for Plain.
    enum Kind { Plain, SubIfd, BlobOffset, BlobLength };
    struct Entry
    {
        quint16 tag = 0;
        quint16 format = 0;
        quint32 count = 0;
        QByteArray data;
        Kind kind = Plain;
        int ref = -1;
        qint64 adjust = 0;
    };
    struct Ifd
    {
        QList<Entry> entries;
        int next = -1;
        quint32 nextRaw = 0;
        bool hasNextRaw = false;
    };

    bool m_big;
    QList<Ifd> m_ifds;
    QList<QByteArray> m_blobs;
    quint32 m_firstOffset = 0;
    bool m_hasFirstOffset = false;
    int m_gap = 0;
};

// A JPEG header stream, segment by segment.
class Jpeg
{
public:
    Jpeg& soi() { m_bytes += QByteArray("\xFF\xD8", 2); return *this; }
    Jpeg& raw(const QByteArray& bytes) { m_bytes += bytes; return *this; }
    // A segment with `fill` 0xFF bytes before the marker.
    Jpeg& segment(int marker, const QByteArray& payload, int fill = 1)
    {
        m_bytes += QByteArray(fill, '\xFF');
        m_bytes.append(char(marker));
        // The length counts its own two bytes but not the marker, so the 65 bytes of dqt() give
        // 67. A payload of up to 65533 bytes fits the field.
        const int length = payload.size() + 2;
        m_bytes.append(char(length >> 8));
        m_bytes.append(char(length));
        m_bytes += payload;
        return *this;
    }
    // The size is passed explicitly because the text holds NUL bytes, at which a plain conversion
    // would stop.
    Jpeg& app0() { return segment(0xE0, QByteArray("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14)); }
    Jpeg& dqt() { return segment(0xDB, QByteArray(65, '\x01')); }
    Jpeg& sof(int width, int height, int components = 3, int marker = 0xC0)
    {
        QByteArray p;
        // Height comes before width in this segment. Three components take 9 bytes after the 6
        // fixed ones, which makes a payload of 15.
        p.append(char(8));
        p.append(char(height >> 8)); p.append(char(height));
        p.append(char(width >> 8)); p.append(char(width));
        p.append(char(components));
        for (int i = 0; i < components; ++i) {
            p.append(char(i + 1));
            p.append(char(0x11));
            p.append(char(0));
        }
        return segment(marker, p);
    }
    // The TIFF block starts after this 6-byte mark, and its offsets count from there, not from the
    // start of the file.
    Jpeg& exif(const QByteArray& tiff) { return segment(0xE1, QByteArray("Exif\0\0", 6) + tiff); }
    Jpeg& comment(const QByteArray& text) { return segment(0xFE, text); }
    // Start of scan, a few bytes of "compressed" data and the end of image.
    Jpeg& sos()
    {
        // The bytes after this segment contain no 0xFF, so a reader cannot mistake them for a
        // marker before the end of the image.
        segment(0xDA, QByteArray::fromHex("03010002110311003f00"));
        m_bytes += QByteArray::fromHex("a1b2c3d4");
        return eoi();
    }
    Jpeg& eoi() { m_bytes += QByteArray("\xFF\xD9", 2); return *this; }

    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// A photo header as cameras write it: size, EXIF date, optional tags.
inline QByteArray cameraJpeg(int width, int height, const std::function<void(Tiff&)>& tags,
                             bool bigEndian = false)
{
    // Without a function for the tags the block is still written, with one directory that has no
    // entries.
    Tiff tiff(bigEndian);
    if (tags)
        tags(tiff);
    return Jpeg().soi().app0().exif(tiff.build()).dqt().sof(width, height).sos().bytes();
}

} // namespace JpegBuilder
