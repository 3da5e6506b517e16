/*
 * Feeds small JPEG streams to Exif::readSections() and checks the fields, the success flag and the
 * last error text. Typically a test fills a Tiff with directory entries, parseTiff() wraps the
 * block in a JPEG with a 640 x 480 frame, and parse() runs the reader and returns a Parsed that
 * keeps the Exif object alive. The flag concerns the JPEG structure: broken EXIF data must leave
 * it true and show in isExif or the error text instead. Streams also collect in g_streams for
 * cleanupTestCase(). The orientation switch is static, so cleanup() turns it on again.
 */
#include "ZelkTest.h"

#include "Exif.h"
#include "JpegBuilder.h"

#include <cstring>
#include <memory>

using JpegBuilder::Jpeg;
using JpegBuilder::Tiff;

namespace {

// Every stream the tests parse; written out as the fuzzing seed corpus when
// ZELK_WRITE_FUZZ_CORPUS names a folder.
QList<QByteArray> g_streams;

// Owns the reader together with its result. f() returns a reference obtained from the Exif object,
// so it must not be used after the Parsed is gone. Calling parseTiff(tiff).f() inside a single
// QCOMPARE is fine, since the temporary lives to the end of that statement.
struct Parsed
{
    std::unique_ptr<Exif> exif = std::make_unique<Exif>();
    bool ok = false;
    const ExifFields& f() const { return *exif->fields(); }
};

// Records the stream before reading it, so inputs that fail to parse are part of the corpus too.
// The QBuffer ends with this function, while the tests read the fields later.
Parsed parse(const QByteArray& bytes)
{
    g_streams.append(bytes);
    Parsed result;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    result.ok = result.exif->readSections(&buffer);
    return result;
}

// The frame header comes after the EXIF block and has a fixed size of 640 x 480. Tests use this to
// show that width and height come from the frame, not from the EXIF tags.
Parsed parseTiff(const Tiff& tiff)
{
    return parse(Jpeg().soi().exif(tiff.build()).sof(640, 480).sos().bytes());
}

// Encodes a real picture, so the length is known only at run time. Tests have to take it from the
// returned array.
QByteArray smallJpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 50);
    return bytes;
}

// Shared rows for tests that must hold in both TIFF byte orders: "intel" is little-endian (II),
// "motorola" big-endian (MM).
void addByteOrderRows()
{
    QTest::addColumn<bool>("bigEndian");
    QTest::newRow("intel") << false;
    QTest::newRow("motorola") << true;
}

} // namespace

class TestExif : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once after the last test. The files contain the streams of the tests that
    // ran, so a run limited to one test writes only that test's streams. Numbers are padded to
    // three digits, starting with exif-000.jpg.
    void cleanupTestCase()
    {
        const QString dir = qEnvironmentVariable("ZELK_WRITE_FUZZ_CORPUS");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        for (int i = 0; i < g_streams.size(); ++i) {
            QVERIFY(ZelkTest::writeFile(QStringLiteral("%1/exif-%2.jpg").arg(dir).arg(i, 3, 10, QLatin1Char('0')),
                                        g_streams.at(i)));
        }
    }

    // orientation() turns the switch off in some rows. Without this reset, later tests would read
    // orientation 0.
    void cleanup() { Exif::setOrientationEnabled(true); }

    // The stream starts with FF D9 where FF D8 is required. It is refused without any error text,
    // unlike the damage in brokenSegments().
    void withoutStartOfImage()
    {
        const Parsed p = parse(QByteArray("\xFF\xD9\xFF\xDB\x00\x04\x01\x02", 8));
        QVERIFY(!p.ok);
        QCOMPARE(p.exif->lastError(), QString());
    }

    // The limit lies between 6 and 7 fill bytes. In the accepted rows the width of 8 shows that
    // the reader also found the frame header behind the padded segment.
    void fillBytes_data()
    {
        QTest::addColumn<int>("fill");
        QTest::addColumn<bool>("ok");
        QTest::newRow("1") << 1 << true;
        QTest::newRow("6") << 6 << true;
        QTest::newRow("7") << 7 << false;
    }
    void fillBytes()
    {
        QFETCH(int, fill);
        QFETCH(bool, ok);
        const Parsed p = parse(Jpeg().soi().segment(0xDB, QByteArray(65, '\x01'), fill).sof(8, 8).sos().bytes());
        QCOMPARE(p.ok, ok);
        if (ok)
            QCOMPARE(p.f().width, 8);
    }

    void markerWithoutFillByte()
    {
        // A byte other than 0xFF where a fill byte is expected is the marker.
        const QByteArray sof = Jpeg().sof(33, 22).bytes().mid(1);
        // mid(1) has cut off the leading 0xFF, so the marker byte directly follows the start of
        // image.
        const Parsed p = parse(Jpeg().soi().raw(sof).sos().bytes());
        QVERIFY(p.ok);
        QCOMPARE(p.f().width, 33);
        QCOMPARE(p.f().height, 22);
    }

    // The scan counts as a section too: 19 tables and the scan make 20, which still fits, while a
    // 20th table leaves no room for it. JFIF and XMP segments take no place, so eight of them in
    // front of 19 tables change nothing.
    void sectionLimit_data()
    {
        QTest::addColumn<int>("tables");
        QTest::addColumn<int>("dropped");
        QTest::addColumn<bool>("ok");
        QTest::newRow("19 before the scan") << 19 << 0 << true;
        QTest::newRow("20 before the scan") << 20 << 0 << false;
        QTest::newRow("25 before the scan") << 25 << 0 << false;
        QTest::newRow("dropped segments do not count") << 19 << 8 << true;
    }
    void sectionLimit()
    {
        QFETCH(int, tables);
        QFETCH(int, dropped);
        QFETCH(bool, ok);
        Jpeg jpeg;
        jpeg.soi();
        // Alternates XMP segments (even i) and APP0 segments (odd i), four of each for 8. The
        // explicit length of 34 is needed because the XMP signature ends in a NUL, where a plain C
        // string would stop.
        for (int i = 0; i < dropped; ++i) {
            if (i % 2)
                jpeg.app0();
            else
                jpeg.segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 34));
        }
        for (int i = 0; i < tables; ++i)
            jpeg.dqt();
        const Parsed p = parse(jpeg.sos().bytes());
        QCOMPARE(p.ok, ok);
        if (ok)
            QCOMPARE(p.exif->sectionCount(), tables + 1);
        else
            QCOMPARE(p.exif->lastError(), QStringLiteral("Too many sections in jpg file"));
    }

    // Reaching the end of the image without a scan is a failure, but fields read up to that point
    // stay set.
    void endOfImageBeforeScan()
    {
        const Parsed p = parse(Jpeg().soi().dqt().sof(10, 10).eoi().bytes());
        QVERIFY(!p.ok);
        QCOMPARE(p.f().width, 10);
    }

    // A segment length includes its own two bytes, so 1 is impossible. In the short payload row,
    // 0x0010 announces 14 bytes after the length, but only 2 follow. The explicit array sizes are
    // needed because of the zero bytes inside.
    void brokenSegments_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::newRow("length below 2") << QByteArray("\xFF\xD8\xFF\xDB\x00\x01", 6) << "invalid marker";
        QTest::newRow("short payload") << QByteArray("\xFF\xD8\xFF\xDB\x00\x10\x01\x02", 8)
                                       << "Premature end of file?";
        QTest::newRow("end after marker") << QByteArray("\xFF\xD8\xFF\xDB\x00", 5) << "Premature end of file?";
        QTest::newRow("end in fill bytes") << QByteArray("\xFF\xD8\xFF\xFF", 4) << "Premature end of file?";
    }
    void brokenSegments()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const Parsed p = parse(bytes);
        QVERIFY(!p.ok);
        QCOMPARE(p.exif->lastError(), error);
    }

    // Colour is decided by the number of components: 3 gives isColor 1, a single one gives 0. The
    // marker byte itself ends up in process.
    void frameHeader_data()
    {
        QTest::addColumn<int>("marker");
        QTest::addColumn<int>("components");
        QTest::newRow("baseline colour") << 0xC0 << 3;
        QTest::newRow("progressive grey") << 0xC2 << 1;
        QTest::newRow("arithmetic") << 0xC9 << 3;
    }
    void frameHeader()
    {
        QFETCH(int, marker);
        QFETCH(int, components);
        const Parsed p = parse(Jpeg().soi().sof(3000, 2000, components, marker).sos().bytes());
        QVERIFY(p.ok);
        QCOMPARE(p.f().width, 3000);
        QCOMPARE(p.f().height, 2000);
        QCOMPARE(p.f().isColor, components == 3 ? 1 : 0);
        QCOMPARE(p.f().process, marker);
    }

    void shortSegmentsAreNotReadBeyond()
    {
        // A frame header, an EXIF segment and a comment too short for their
        // contents: nothing is read outside the segments.
        const Parsed p = parse(Jpeg()
                                   .soi()
                                   .segment(0xC0, QByteArray("\x08\x01", 2))
                                   .segment(0xE1, QByteArray("Exif", 4))
                                   .segment(0xE1, QByteArray("Exif\0\0II", 8))
                                   .segment(0xFE, QByteArray())
                                   .sos()
                                   .bytes());
        // Segments that are too short are passed over without failing the stream, and the fields
        // they would have set keep their zero values.
        QVERIFY(p.ok);
        QCOMPARE(p.f().width, 0);
        QVERIFY(!p.f().isExif);
    }

    void commentSegments()
    {
        const Parsed first = parse(Jpeg()
                                       .soi()
                                       .comment(QByteArray("line\r\nnext\x01\ttab\xE4", 16))
                                       .comment("second")
                                       .sos()
                                       .bytes());
        QVERIFY(first.ok);
        // The carriage return is dropped, the control character 0x01 becomes '?', and line feed,
        // tab and the byte 0xE4 pass unchanged. The second comment segment does not replace the
        // first.
        QCOMPARE(QByteArray(first.f().comments), QByteArray("line\nnext?\ttab\xE4"));

        Tiff tiff(false);
        tiff.addAscii(0, 0x010F, "Cam");
        // An EXIF block after the comment segment empties the comment, even though the block has
        // no user comment of its own.
        const Parsed cleared = parse(Jpeg().soi().comment("hello").exif(tiff.build()).sos().bytes());
        QVERIFY(cleared.ok);
        QCOMPARE(QByteArray(cleared.f().comments), QByteArray());
    }

    void commentLimit()
    {
        const Parsed p = parse(Jpeg().soi().comment(QByteArray(2000, 'x')).sos().bytes());
        QVERIFY(p.ok);
        // qstrlen() stops at the first NUL, so this checks both the cut to 998 characters and the
        // terminator behind them.
        QCOMPARE(qstrlen(p.f().comments), 998u);
    }

    // The signature must be "Exif" followed by two NUL bytes. Here the second one is an X, so the
    // block is rejected, but reading goes on and the frame header after it still counts.
    void badExifHeader()
    {
        const Parsed p = parse(Jpeg().soi().segment(0xE1, QByteArray("Exif\0XII*\0\x08\0\0\0", 14)).sof(4, 3).sos().bytes());
        QVERIFY(p.ok);
        QVERIFY(!p.f().isExif);
        QCOMPARE(p.exif->lastError(), QStringLiteral("Incorrect Exif header"));
        QCOMPARE(p.f().width, 4);
    }

    // A TIFF block starts with II or MM, then the number 42 (0x2A) in that byte order, then the
    // offset of the first directory. The last row points to 0xF0 = 240 in a block of 8 bytes. None
    // of these errors fails the JPEG itself.
    void badTiffHeader_data()
    {
        QTest::addColumn<QByteArray>("tiff");
        QTest::addColumn<QString>("error");
        QTest::newRow("alignment") << QByteArray("XX\x2A\0\x08\0\0\0", 8) << "Invalid Exif alignment marker.";
        QTest::newRow("not 42") << QByteArray("II\x2B\0\x08\0\0\0", 8) << "Invalid Exif start (1)";
        QTest::newRow("too short") << QByteArray("MM\0", 3) << "Invalid Exif start (1)";
        QTest::newRow("first directory outside") << QByteArray("II\x2A\0\xF0\0\0\0", 8) << "Illegally sized directory";
    }
    void badTiffHeader()
    {
        QFETCH(QByteArray, tiff);
        QFETCH(QString, error);
        const Parsed p = parse(Jpeg().soi().exif(tiff).sos().bytes());
        QVERIFY(p.ok);
        QVERIFY(!p.f().isExif);
        QCOMPARE(p.exif->lastError(), error);
    }

    // A first directory that doesn't directly follow the header is only worth a warning: the error
    // text is set, yet the entries are read and isExif is true. A test of lastError() alone would
    // take this for a failure.
    void suspiciousFirstOffset_data() { addByteOrderRows(); }
    void suspiciousFirstOffset()
    {
        QFETCH(bool, bigEndian);
        Tiff tiff(bigEndian);
        tiff.setLeadingGap(12);
        tiff.addAscii(0, 0x010F, "Zelkon");
        tiff.addShort(0, 0x8827, 200);
        const Parsed p = parseTiff(tiff);
        QVERIFY(p.ok);
        QVERIFY(p.f().isExif);
        QCOMPARE(p.exif->lastError(), QStringLiteral("Suspicious offset of first IFD value"));
        QCOMPARE(QByteArray(p.f().cameraMake), QByteArray("Zelkon"));
        QCOMPARE(p.f().isoEquivalent, 200);
    }

    // Damage in the main directory stops it at that entry: what came before stays, what follows is
    // not read, and isExif remains false. The next-directory link is looked at after the entries,
    // so only in that row does "After" arrive.
    void directoryErrors_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("format code") << 0 << "Illegal format code in EXIF dir";
        QTest::newRow("pointer offset") << 1 << "Illegal pointer offset value in EXIF.";
        // 0x20000000 values of 8 bytes make 0x100000000 bytes, which is 0 in 32-bit arithmetic.
        // The size check must therefore not be fooled by the wrapped product.
        QTest::newRow("entry larger than any block") << 2 << "Illegal pointer offset value in EXIF.";
        QTest::newRow("subdirectory link") << 3 << "Illegal subdirectory link";
        QTest::newRow("next directory link") << 4 << "Illegal subdirectory link";
    }
    void directoryErrors()
    {
        QFETCH(int, kind);
        QFETCH(QString, error);
        Tiff tiff(true);
        tiff.addAscii(0, 0x010F, "Before");
        switch (kind) {
        case 0:
            // TIFF formats run from 1 to 12, so 13 is the first code past the end.
            tiff.addRaw(0, 0x0110, 13, 1, tiff.u32(0));
            break;
        case 1:
            // Eight characters don't fit into the 4 value bytes of an entry, so these bytes are
            // taken as an offset, here far outside the block.
            tiff.addRaw(0, 0x0110, Tiff::Ascii, 8, tiff.u32(0xFFFFFFF0u));
            break;
        case 2:
            // 0x40000000 rationals: the byte count wraps to 0 in 32 bits.
            tiff.addRaw(0, 0x829A, Tiff::Rational, 0x20000000u, tiff.u32(8));
            break;
        case 3:
            tiff.addRaw(0, 0x8769, Tiff::Long, 1, tiff.u32(100000));
            break;
        case 4:
            tiff.setNextRaw(0, 100000);
            break;
        }
        // The test relies on entries being written in the order they are added: 0x829A and 0x8769
        // are larger than 0x0131, and sorting by tag would put "After" in front of the damage.
        tiff.addAscii(0, 0x0131, "After");
        const Parsed p = parseTiff(tiff);
        QVERIFY(p.ok);
        QVERIFY(!p.f().isExif);
        QCOMPARE(p.exif->lastError(), error);
        QCOMPARE(QByteArray(p.f().cameraMake), QByteArray("Before"));
        QCOMPARE(QByteArray(p.f().software), kind == 4 ? QByteArray("After") : QByteArray());
    }

    void illegallySizedDirectory()
    {
        Tiff tiff(false);
        tiff.addAscii(0, 0x010F, "Cam");
        QByteArray block = tiff.build();
        // The directory starts right after the 8-byte header, and in little-endian order byte 8 is
        // the low byte of the entry count. 255 entries of 12 bytes would need 3060 bytes.
        block[8] = char(0xFF); // entry count 255 in a block of a few bytes
        const Parsed p = parse(Jpeg().soi().exif(block).sos().bytes());
        QVERIFY(p.ok);
        QVERIFY(!p.f().isExif);
        QCOMPARE(p.exif->lastError(), QStringLiteral("Illegally sized directory"));
    }

    // An error inside a sub-directory ends only that sub-directory. The parent goes on with its
    // next entry and isExif is true, but the error text stays for the caller to see. Compare
    // directoryErrors(), where the main directory itself is damaged.
    void failedSubdirectoryKeepsParentGoing()
    {
        Tiff tiff(false);
        const int sub = tiff.addIfd();
        tiff.addRaw(sub, 0x9003, 13, 1, tiff.u32(0));
        tiff.addSubIfd(0, 0x8769, sub);
        tiff.addAscii(0, 0x0110, "Model");
        const Parsed p = parseTiff(tiff);
        QVERIFY(p.f().isExif);
        QCOMPARE(QByteArray(p.f().cameraModel), QByteArray("Model"));
        QCOMPARE(p.exif->lastError(), QStringLiteral("Illegal format code in EXIF dir"));
    }

    void directoryLoop_data()
    {
        QTest::addColumn<int>("links");
        QTest::addColumn<bool>("next");
        QTest::newRow("sub-directory to itself") << 1 << false;
        QTest::newRow("next directory to itself") << 0 << true;
        QTest::newRow("many links to itself") << 3 << true;
    }
    // Links directory 0 to itself and counts visits by the orientation message logged on each one.
    // A single self-link must stop after exactly 100 visits. With several links per visit the
    // number would grow as a power of the link count, so the bound of 1000 shows that the total is
    // limited, not just the depth.
    void directoryLoop()
    {
        QFETCH(int, links);
        QFETCH(bool, next);
        Tiff tiff(false);
        // Orientation serves as the visit counter, so it has to be in the directory before the
        // links that lead back to it.
        tiff.addShort(0, 0x0112, 3);
        const quint16 linkTags[] = {0x8769, 0xA005, 0x8825};
        for (int i = 0; i < links; ++i)
            tiff.addSubIfd(0, linkTags[i], 0);
        if (next)
            tiff.setNext(0, 0);
        ZelkTest::MessageRecorder recorder;
        const Parsed p = parseTiff(tiff);
        QVERIFY(p.ok);
        QVERIFY(p.f().isExif);
        QCOMPARE(p.f().orientation, 3);
        const int visits = recorder.count(QStringLiteral("Exif::ProcessExifDir Orientation 3"));
        if (links == 0)
            QCOMPARE(visits, 1); // directories after the first are thumbnails: no orientation of their own
        else if (links + (next ? 1 : 0) == 1)
            QCOMPARE(visits, 100);
        else
            QVERIFY2(visits >= 100 && visits <= 1000, qPrintable(QString::number(visits)));
    }

    // The thumbnail must lie completely inside the block. One extra byte is enough to drop it, and
    // a thumbnail that is dropped must not cost the rest of the EXIF data.
    void thumbnail_data()
    {
        QTest::addColumn<qint64>("offsetAdjust");
        QTest::addColumn<qint64>("lengthAdjust");
        QTest::addColumn<bool>("kept");
        QTest::newRow("inside") << qint64(0) << qint64(0) << true;
        QTest::newRow("one byte too long") << qint64(0) << qint64(1) << false;
        QTest::newRow("offset beyond") << qint64(100000) << qint64(0) << false;
        QTest::newRow("wrapping length") << qint64(0) << qint64(0xFFFFFFF0LL) << false;
    }
    void thumbnail()
    {
        QFETCH(qint64, offsetAdjust);
        QFETCH(qint64, lengthAdjust);
        QFETCH(bool, kept);
        const QByteArray thumb = smallJpeg(16, 12);
        // The value from the row is only a sign for this case, because the size of the encoded
        // thumbnail isn't known in thumbnail_data(). After the subtraction, size and adjustment
        // add up to 0xFFFFFFF0. An offset of 200 plus that length is 184 in 32 bits, which would
        // look as if it were inside.
        if (lengthAdjust == 0xFFFFFFF0LL)
            lengthAdjust -= thumb.size(); // a length whose end wraps around in 32 bits
        Tiff tiff(true);
        const int ifd1 = tiff.addIfd();
        tiff.setNext(0, ifd1);
        tiff.addAscii(0, 0x010F, "Cam");
        tiff.addThumbnail(ifd1, thumb, offsetAdjust, lengthAdjust);
        const Parsed p = parseTiff(tiff);
        QVERIFY(p.f().isExif);
        QCOMPARE(p.f().thumbnailData != nullptr, kept);
        if (kept) {
            QCOMPARE(p.f().thumbnailSize, unsigned(thumb.size()));
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(p.f().thumbnailData), thumb.size()), thumb);
        }
    }

    // Cameras write the thumbnail's own orientation, camera and size into
    // the directory after the main one: the picture keeps its own.
    void thumbnailDirectoryKeepsThePictureFields_data() { addByteOrderRows(); }
    void thumbnailDirectoryKeepsThePictureFields()
    {
        QFETCH(bool, bigEndian);
        const QByteArray thumb = smallJpeg(16, 12);
        Tiff tiff(bigEndian);
        // addIfd() returns the index by which later calls name the directory. Directory 0 exists
        // from the start, and a new one is reached only once setNext() or addSubIfd() links it.
        const int exif = tiff.addIfd();
        const int ifd1 = tiff.addIfd();
        const int thumbExif = tiff.addIfd();
        tiff.setNext(0, ifd1);
        tiff.addShort(0, 0x0112, 1);
        tiff.addAscii(0, 0x010F, "Kamera");
        tiff.addAscii(0, 0x0110, "ZK 100");
        tiff.addAscii(0, 0x010E, "Hafen");
        tiff.addRational(0, 0x011A, 300, 1);
        tiff.addShort(0, 0x0128, 2);
        tiff.addSubIfd(0, 0x8769, exif);
        tiff.addAscii(exif, 0x9003, "2009:06:05 14:03:07");
        tiff.addRational(exif, 0x829A, 1, 125);
        tiff.addLong(exif, 0xA002, 4000);
        tiff.addRational(exif, 0xA20E, 1000, 1);
        tiff.addShort(exif, 0xA210, 2);

        tiff.addShort(ifd1, 0x0112, 8);
        tiff.addAscii(ifd1, 0x010F, "Vorschau");
        tiff.addAscii(ifd1, 0x0110, "Klein");
        tiff.addAscii(ifd1, 0x010E, "Thumbnail");
        tiff.addShort(ifd1, 0x4746, 5);
        tiff.addRational(ifd1, 0x011A, 72, 1); // the thumbnail's resolution still applies
        tiff.addShort(ifd1, 0x0128, 3);
        tiff.addThumbnail(ifd1, thumb);
        // The thumbnail's directory has a sub-directory of its own, so the rule must hold below it
        // as well: the date of 1999 and the width of 9000 must not get through.
        tiff.addSubIfd(ifd1, 0x8769, thumbExif);
        tiff.addAscii(thumbExif, 0x9003, "1999:01:01 00:00:00");
        tiff.addLong(thumbExif, 0xA002, 9000);

        ZelkTest::MessageRecorder recorder;
        const Parsed p = parseTiff(tiff);
        QVERIFY(p.ok);
        QVERIFY(p.f().isExif);
        QCOMPARE(p.f().orientation, 1);
        // One message for two orientation entries: the thumbnail's value is not even processed,
        // not just overwritten later.
        QCOMPARE(recorder.count(QStringLiteral("Exif::ProcessExifDir Orientation")), 1);
        QCOMPARE(QByteArray(p.f().cameraMake), QByteArray("Kamera"));
        QCOMPARE(QByteArray(p.f().cameraModel), QByteArray("ZK 100"));
        QCOMPARE(p.exif->description(), QStringLiteral("Hafen"));
        QCOMPARE(QByteArray(p.f().dateTime), QByteArray("2009:06:05 14:03:07"));
        QCOMPARE(p.f().exposureTime, 0.008f);
        QCOMPARE(p.f().rating, 0);
        // Image width times unit factor divided by focal plane resolution: 4000 * 1 / 1000 = 4.
        // The thumbnail's width of 9000 would give 9.
        QCOMPARE(p.f().ccdWidth, 4.0f);
        QCOMPARE(p.f().width, 640);
        QCOMPARE(p.f().height, 480);
        QCOMPARE(p.f().xResolution, 72.0f);
        // Unit 3 means centimetres, and the factor is 1 / 2.54 inch.
        QCOMPARE(p.f().resolutionUnit, 0.3937007874f);
        QCOMPARE(p.f().thumbnailSize, unsigned(thumb.size()));
        QVERIFY(p.f().thumbnailData != nullptr);
    }

    // Values outside 1 to 8 give 0 and an error text. With the switch off a valid 6 also gives 0,
    // but without an error, since nothing is wrong with the picture.
    void orientation_data()
    {
        QTest::addColumn<bool>("bigEndian");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("error");
        for (bool big : {false, true}) {
            const char* order = big ? "motorola" : "intel";
            QTest::addRow("%s 6", order) << big << 6 << true << 6 << QString();
            QTest::addRow("%s 9", order) << big << 9 << true << 0 << QStringLiteral("Undefined rotation value");
            QTest::addRow("%s 0", order) << big << 0 << true << 0 << QStringLiteral("Undefined rotation value");
            QTest::addRow("%s 6 switched off", order) << big << 6 << false << 0 << QString();
        }
    }
    void orientation()
    {
        QFETCH(bool, bigEndian);
        QFETCH(int, value);
        QFETCH(bool, enabled);
        QFETCH(int, expected);
        QFETCH(QString, error);
        Exif::setOrientationEnabled(enabled);
        Tiff tiff(bigEndian);
        tiff.addShort(0, 0x0112, quint16(value));
        ZelkTest::MessageRecorder recorder;
        const Parsed p = parseTiff(tiff);
        QCOMPARE(p.f().orientation, expected);
        QCOMPARE(p.exif->lastError(), error);
        // The message shows the value after the checks: for a stored 9 it reports 0.
        QVERIFY(recorder.contains(QStringLiteral("Exif::ProcessExifDir Orientation %1   [+ZKINFO+]").arg(expected)));
    }

    // Values below 50 are multiplied by 200, so 49 becomes 9800, while 50 is taken as it is. The
    // rows sit on both sides of that border.
    void iso_data()
    {
        QTest::addColumn<bool>("bigEndian");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        for (bool big : {false, true}) {
            const char* order = big ? "motorola" : "intel";
            QTest::addRow("%s 25", order) << big << 25 << 5000;
            QTest::addRow("%s 49", order) << big << 49 << 9800;
            QTest::addRow("%s 50", order) << big << 50 << 50;
            QTest::addRow("%s 1600", order) << big << 1600 << 1600;
        }
    }
    void iso()
    {
        QFETCH(bool, bigEndian);
        QFETCH(int, value);
        QFETCH(int, expected);
        Tiff tiff(bigEndian);
        const int exif = tiff.addIfd();
        tiff.addSubIfd(0, 0x8769, exif);
        tiff.addShort(exif, 0x8827, quint16(value));
        QCOMPARE(parseTiff(tiff).f().isoEquivalent, expected);
    }

    void aperture_data()
    {
        QTest::addColumn<bool>("bigEndian");
        QTest::addColumn<bool>("withFNumber");
        QTest::addColumn<double>("expected");
        for (bool big : {false, true}) {
            const char* order = big ? "motorola" : "intel";
            QTest::addRow("%s f-number wins", order) << big << true << 2.8;
            QTest::addRow("%s aperture value alone", order) << big << false << 4.0;
        }
    }
    // APEX aperture 4 means f = 2^(4/2) = 4 and is used only if no f-number has been read, so the
    // f-number entry is added first. For the exposure it is the other way round: shutter speed 6
    // gives 2^-6 = 1/64 s, and the exposure time after it replaces that with 1/250 s.
    void aperture()
    {
        QFETCH(bool, bigEndian);
        QFETCH(bool, withFNumber);
        QFETCH(double, expected);
        Tiff tiff(bigEndian);
        const int exif = tiff.addIfd();
        tiff.addSubIfd(0, 0x8769, exif);
        if (withFNumber)
            tiff.addRational(exif, 0x829D, 28, 10);
        tiff.addRational(exif, 0x9202, 4, 1);   // APEX 4: f/4
        tiff.addSRational(exif, 0x9201, 6, 1);  // APEX 6: 1/64 s
        tiff.addRational(exif, 0x829A, 1, 250); // a later exposure time replaces the shutter speed's
        const Parsed p = parseTiff(tiff);
        QCOMPARE(p.f().apertureFNumber, float(expected));
        QCOMPARE(p.f().exposureTime, 1.0f / 250.0f);
    }

    void shutterSpeedOnlyWithoutExposureTime()
    {
        Tiff tiff(false);
        tiff.addSRational(0, 0x9201, 6, 1);
        QCOMPARE(parseTiff(tiff).f().exposureTime, 1.0f / 64.0f);
    }

    // An "ASCII" prefix of 8 bytes is removed; other text is taken from its first byte up to a
    // NUL, so "UNICODE" remains as text. Blanks at the end are cut, and 400 characters are
    // shortened to 199.
    void userComment_data()
    {
        QTest::addColumn<bool>("bigEndian");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("expected");
        for (bool big : {false, true}) {
            const char* order = big ? "motorola" : "intel";
            QTest::addRow("%s ascii", order) << big << QByteArray("ASCII\0\0\0word  ", 14) << QByteArray("word");
            QTest::addRow("%s ascii all blank", order) << big << QByteArray("ASCII\0\0\0\0\0\0\0", 12) << QByteArray();
            QTest::addRow("%s other prefix", order) << big << QByteArray("UNICODE\0w\0", 10) << QByteArray("UNICODE");
            QTest::addRow("%s short", order) << big << QByteArray("ab ", 3) << QByteArray("ab");
            QTest::addRow("%s long", order) << big << QByteArray(400, 'c') << QByteArray(199, 'c');
        }
    }
    void userComment()
    {
        QFETCH(bool, bigEndian);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, expected);
        Tiff tiff(bigEndian);
        const int exif = tiff.addIfd();
        tiff.addSubIfd(0, 0x8769, exif);
        tiff.addBytes(exif, 0x9286, Tiff::Undefined, value);
        QCOMPARE(QByteArray(parseTiff(tiff).f().comments), expected);
    }

    // Tags 1 to 4 have their GPS meaning only inside the GPS directory, so the same entries in the
    // main directory must leave the position empty. A coordinate needs three rationals; with two,
    // the latitude stays null.
    void gps_data()
    {
        QTest::addColumn<bool>("bigEndian");
        QTest::addColumn<bool>("inGpsDirectory");
        QTest::addColumn<int>("count");
        for (bool big : {false, true}) {
            const char* order = big ? "motorola" : "intel";
            QTest::addRow("%s gps directory", order) << big << true << 3;
            QTest::addRow("%s main directory", order) << big << false << 3;
            QTest::addRow("%s two rationals", order) << big << true << 2;
        }
    }
    void gps()
    {
        QFETCH(bool, bigEndian);
        QFETCH(bool, inGpsDirectory);
        QFETCH(int, count);
        Tiff tiff(bigEndian);
        int dir = 0;
        if (inGpsDirectory) {
            dir = tiff.addIfd();
            tiff.addSubIfd(0, 0x8825, dir);
        }
        QList<QPair<quint32, quint32>> latitude{{50, 1}, {30, 1}, {0, 1}};
        latitude = latitude.mid(0, count);
        tiff.addAscii(dir, 1, "N");
        tiff.addRational(dir, 2, latitude);
        tiff.addAscii(dir, 3, "W");
        // Large numerators are unsigned; a zero denominator gives 0.
        tiff.addRational(dir, 4, {{3000000000u, 100000000u}, {7, 0}, {45, 2}});
        const Parsed p = parseTiff(tiff);
        QVERIFY(p.f().isExif);
        if (!inGpsDirectory) {
            QVERIFY(p.exif->latitudeRef().isEmpty());
            QVERIFY(p.exif->latitude().isNull());
            return;
        }
        QCOMPARE(p.exif->latitudeRef(), QStringLiteral("N"));
        QCOMPARE(p.exif->longitudeRef(), QStringLiteral("W"));
        if (count == 3) {
            QCOMPARE(p.exif->latitude().degrees, 50.0);
            QCOMPARE(p.exif->latitude().minutes, 30.0);
            QCOMPARE(p.exif->latitude().seconds, 0.0);
        } else {
            QVERIFY(p.exif->latitude().isNull());
        }
        // 3000000000 / 100000000 = 30. The numerator exceeds 2147483647, so read as a signed
        // number it would turn negative. The minutes are 7 / 0, taken as 0, and the seconds 45 / 2
        // = 22.5.
        QCOMPARE(p.exif->longitude().degrees, 30.0);
        QCOMPARE(p.exif->longitude().minutes, 0.0);
        QCOMPARE(p.exif->longitude().seconds, 22.5);
    }

    // The byte order of these UTF-16 texts does not follow that of the TIFF block: without a mark
    // they are little-endian even in a Motorola file, and a byte order mark decides otherwise.
    void windowsTexts_data()
    {
        QTest::addColumn<bool>("bigEndian");
        QTest::addColumn<bool>("bigEndianText");
        QTest::addColumn<bool>("bom");
        for (bool big : {false, true}) {
            const char* order = big ? "motorola" : "intel";
            QTest::addRow("%s little-endian text", order) << big << false << false;
            QTest::addRow("%s big-endian text with mark", order) << big << true << true;
            QTest::addRow("%s little-endian text with mark", order) << big << false << true;
        }
    }
    void windowsTexts()
    {
        QFETCH(bool, bigEndian);
        QFETCH(bool, bigEndianText);
        QFETCH(bool, bom);
        Tiff tiff(bigEndian);
        // The euro sign, U+20AC, has a high byte other than 0, so a decoder that keeps only the
        // low byte of each character would fail.
        const QString title = QStringLiteral("Urlaub am Bodensee \u00e4\u20ac");
        tiff.addUtf16(0, 0x9C9B, title, bigEndianText, bom);
        tiff.addUtf16(0, 0x9C9E, QStringLiteral("See;Berge"), bigEndianText, bom);
        const Parsed p = parseTiff(tiff);
        QCOMPARE(p.exif->title(), title);
        // The semicolon does not separate: both words stay together as one list entry.
        QCOMPARE(p.exif->keywords(), QStringList{QStringLiteral("See;Berge")});
    }

    void fields_data() { addByteOrderRows(); }
    // Reads nearly all supported tags in one go, spread over the main directory, its EXIF
    // sub-directory and the thumbnail directory. The thumbnail directory is read later, which is
    // why its resolution of 72 wins over 300.
    void fields()
    {
        QFETCH(bool, bigEndian);
        Tiff tiff(bigEndian);
        const int exif = tiff.addIfd();
        const int ifd1 = tiff.addIfd();
        tiff.setNext(0, ifd1);
        tiff.addSubIfd(0, 0x8769, exif);
        tiff.addAscii(0, 0x010E, "A lake");
        tiff.addAscii(0, 0x010F, QByteArray(40, 'M'));
        tiff.addAscii(0, 0x0110, "Z-1");
        tiff.addRational(0, 0x011A, 300, 1);
        tiff.addShort(0, 0x0128, 3);
        tiff.addAscii(0, 0x0131, "Firmware 1.0");
        tiff.addShort(0, 0x4746, 3);
        tiff.addRational(ifd1, 0x011A, 72, 1); // the thumbnail directory's value replaces it
        tiff.addShort(ifd1, 0x0128, 7);        // not a unit: the centimetre factor stays
        tiff.addBytes(exif, 0x9000, Tiff::Undefined, "0230");
        tiff.addAscii(exif, 0x9003, "2008:12:24 18:30:05");
        tiff.addLong(exif, 0x9102, 4);
        tiff.addSRational(exif, 0x9203, -5, 2);
        tiff.addSRational(exif, 0x9204, -1, 3);
        tiff.addRational(exif, 0x9206, 7, 2);
        tiff.addShort(exif, 0x9207, 5);
        tiff.addShort(exif, 0x9209, 0x19);
        tiff.addRational(exif, 0x920A, 35, 1);
        tiff.addShort(exif, 0x8822, 2);
        tiff.addLong(exif, 0xA002, 3000);
        tiff.addLong(exif, 0xA003, 2000);
        tiff.addRational(exif, 0xA20E, 1000, 1);
        tiff.addRational(exif, 0xA20F, 1000, 1);
        tiff.addShort(exif, 0xA210, 2);
        tiff.addShort(exif, 0xA403, 1);
        const Parsed p = parseTiff(tiff);
        QVERIFY(p.ok);
        QVERIFY(p.f().isExif);
        QCOMPARE(p.exif->description(), QStringLiteral("A lake"));
        // The 40 characters are cut to 31.
        QCOMPARE(QByteArray(p.f().cameraMake), QByteArray(31, 'M'));
        QCOMPARE(QByteArray(p.f().cameraModel), QByteArray("Z-1"));
        QCOMPARE(p.f().xResolution, 72.0f);
        QCOMPARE(p.f().resolutionUnit, 0.3937007874f);
        QCOMPARE(QByteArray(p.f().software), QByteArray("Firmware 1.0"));
        QCOMPARE(p.f().rating, 3);
        QCOMPARE(QByteArray(p.f().version), QByteArray("0230"));
        QCOMPARE(QByteArray(p.f().dateTime), QByteArray("2008:12:24 18:30:05"));
        QCOMPARE(p.f().compressionLevel, 4);
        QCOMPARE(p.f().brightness, -2.5f);
        QCOMPARE(p.f().exposureBias, float(-1.0 / 3.0));
        QCOMPARE(p.f().distance, 3.5f);
        QCOMPARE(p.f().meteringMode, 5);
        QCOMPARE(p.f().flashUsed, 1);
        QCOMPARE(p.f().focalLength, 35.0f);
        QCOMPARE(p.f().exposureProgram, 2);
        QCOMPARE(p.f().whiteBalance, 1);
        QCOMPARE(p.f().focalPlaneUnits, 1.0f);
        // 3000 pixels at 1000 per unit and factor 1 make 3. The EXIF width is used for this sum
        // only; the picture's width remains the 640 from the frame header.
        QCOMPARE(p.f().ccdWidth, 3.0f);
        QCOMPARE(p.f().width, 640);
    }

    // Bit 0 and the return light bits 1 and 2 count as a used flash, the mode bits 3 and 4 (0x18)
    // do not. The 0x19 in fields() has bit 0 set as well and gives 1.
    void flashBits_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("fired") << 0x01 << 1;
        QTest::newRow("not fired, auto mode") << 0x18 << 0;
        QTest::newRow("return light bits") << 0x06 << 1;
    }
    void flashBits()
    {
        QFETCH(int, value);
        QFETCH(int, expected);
        Tiff tiff(true);
        tiff.addShort(0, 0x9209, quint16(value));
        QCOMPARE(parseTiff(tiff).f().flashUsed, expected);
    }

    void floatFormats_data() { addByteOrderRows(); }
    // The test values are exact in binary, so no rounding blurs the comparison. The rating of -3
    // checks that a signed short keeps its sign.
    void floatFormats()
    {
        QFETCH(bool, bigEndian);
        Tiff tiff(bigEndian);
        float single = 2.5f;
        quint32 singleBits;
        // memcpy() is the permitted way to get at the bits of a float; reading it through a
        // quint32 pointer would be undefined behaviour.
        std::memcpy(&singleBits, &single, 4);
        tiff.addRaw(0, 0x920A, Tiff::Float, 1, tiff.u32(singleBits));
        double wide = -0.75;
        quint64 wideBits;
        std::memcpy(&wideBits, &wide, 8);
        // u32() orders the bytes within a word, but the order of the two words must be chosen
        // here: big-endian puts the high word first. For -0.75 these are 0xBFE80000 and 0.
        const QByteArray wideBytes = bigEndian ? tiff.u32(quint32(wideBits >> 32)) + tiff.u32(quint32(wideBits))
                                               : tiff.u32(quint32(wideBits)) + tiff.u32(quint32(wideBits >> 32));
        tiff.addRaw(0, 0x9204, Tiff::Double, 1, wideBytes);
        tiff.addSShort(0, 0x4746, -3);
        const Parsed p = parseTiff(tiff);
        QCOMPARE(p.f().focalLength, 2.5f);
        QCOMPARE(p.f().exposureBias, -0.75f);
        QCOMPARE(p.f().rating, -3);
    }

    // An unset coordinate turns into an invalid QVariant, a set one into a list of exactly three
    // numbers, with 0.0 for seconds never assigned. A list of another length, here two, must come
    // back as null.
    void coordinateVariants()
    {
        ExifCoordinate c;
        QVERIFY(c.isNull());
        QVERIFY(!c.toVariant().isValid());
        c.degrees = 50;
        c.minutes = 30;
        const QVariant v = c.toVariant();
        QCOMPARE(v.toList(), (QVariantList{50.0, 30.0, 0.0}));
        const ExifCoordinate back = ExifCoordinate::fromVariant(v);
        QCOMPARE(back.degrees, 50.0);
        QCOMPARE(back.minutes, 30.0);
        QVERIFY(ExifCoordinate::fromVariant(QVariant()).isNull());
        QVERIFY(ExifCoordinate::fromVariant(QVariantList{1.0, 2.0}).isNull());
    }

    void givenRecordReceivesFields()
    {
        // The record belongs to the caller and is declared outside the inner block, so it outlives
        // the reader. The comparisons after the block show that the values were written into it
        // and are still there once the Exif object is destroyed.
        ExifFields record{};
        {
            Exif exif(&record);
            QBuffer buffer;
            buffer.setData(Jpeg().soi().sof(12, 9).sos().bytes());
            buffer.open(QIODevice::ReadOnly);
            QVERIFY(exif.readSections(&buffer));
        }
        QCOMPARE(record.width, 12);
        QCOMPARE(record.height, 9);
    }
};

// As the class with Q_OBJECT is defined in this .cpp file, the .moc include has to follow; without
// it the meta-object code would be missing when linking.
ZELK_TEST_MAIN(TestExif)
#include "tst_exif.moc"
