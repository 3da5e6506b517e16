// The JPEG region reader against the toolkit's JPEG reader: a part decoded
// at any of the library's scales has the very pixels of the whole picture
// decoded at that scale (colour and grey, baseline and progressive, parts at
// odd places and on the picture's edges), the resolution, comments and
// colour profile the toolkit gives; the rectangle under each EXIF
// orientation; and what it refuses.
#include "ZelkTest.h"

#include "JpegBuilder.h"

#include "ETEditImageManipulator.h"
#include "ETJpegRegionReader.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>

#include <cmath>

namespace {

// Smooth colours with a few hard edges, so that both the smoothing of the
// colour planes and the blocks show.
QImage jpegRegionReaderPicture(const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int edge = ((x / 37 + y / 23) % 5 == 0) ? 90 : 0;
            line[x] = qRgb((x * 255 / size.width() + edge) % 256, (y * 255 / size.height()) % 256,
                           int(127 + 120 * std::sin((x + y) / 40.0)));
        }
    }
    return picture;
}

QByteArray jpegRegionReaderEncoded(const QImage& picture, bool progressive, int quality = 90)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    writer.write(picture);
    return bytes;
}

// The whole picture decoded by the toolkit at eighths/8 (the same library
// scale), as it lies in the file.
QImage jpegRegionReaderWhole(const QString& path, int eighths)
{
    QImageReader reader(path, "jpeg");
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (eighths < 8)
        reader.setScaledSize(QSize((size.width() * eighths + 7) / 8, (size.height() * eighths + 7) / 8));
    return reader.read();
}

} // namespace

class TestJpegRegionReader : public QObject
{
    Q_OBJECT

private:
    QString myFolder;

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = myFolder + QLatin1Char('/') + name;
        ZelkTest::writeFile(path, bytes);
        return path;
    }

private slots:
    void initTestCase() { myFolder = ZelkTest::makeTempDir(QStringLiteral("jpegregion")); }

    void aPartHasThePixelsOfTheWholeDecode_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("eighths");
        QTest::addColumn<QRect>("part");
        // Neither side a multiple of a block.
        const QSize odd(613, 411);
        // At reduced scale sides that the toolkit's reader (the reference)
        // scales by exactly the eighths.
        const QSize even(616, 408);
        QTest::newRow("whole size, inside") << "colour" << odd << 8 << QRect(101, 57, 203, 149);
        QTest::newRow("whole size, on a block corner") << "colour" << odd << 8 << QRect(16, 16, 64, 32);
        QTest::newRow("whole size, to the right and bottom edges") << "colour" << odd << 8 << QRect(450, 300, 163, 111);
        QTest::newRow("whole size, the top left corner") << "colour" << odd << 8 << QRect(0, 0, 37, 29);
        QTest::newRow("whole size, all of it") << "colour" << odd << 8 << QRect(0, 0, 613, 411);
        QTest::newRow("half size, inside") << "colour" << even << 4 << QRect(33, 21, 150, 99);
        QTest::newRow("half size, to the edges") << "colour" << even << 4 << QRect(200, 150, 108, 54);
        QTest::newRow("quarter size") << "colour" << even << 2 << QRect(11, 7, 90, 60);
        QTest::newRow("an eighth") << "colour" << even << 1 << QRect(3, 5, 70, 46);
        QTest::newRow("progressive") << "progressive" << odd << 8 << QRect(101, 57, 203, 149);
        QTest::newRow("progressive, half size") << "progressive" << even << 4 << QRect(33, 21, 150, 99);
        QTest::newRow("grey") << "grey" << odd << 8 << QRect(101, 57, 203, 149);
        QTest::newRow("grey, quarter size") << "grey" << even << 2 << QRect(11, 7, 90, 60);
        QTest::newRow("clipped to the picture") << "colour" << even << 4 << QRect(250, 150, 500, 500);
    }
    void aPartHasThePixelsOfTheWholeDecode()
    {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, eighths);
        QFETCH(QRect, part);
        QImage picture = jpegRegionReaderPicture(size);
        if (kind == QLatin1String("grey"))
            picture = picture.convertToFormat(QImage::Format_Grayscale8);
        const QString path = write(QStringLiteral("%1-%2.jpg").arg(kind).arg(size.width()),
                                   jpegRegionReaderEncoded(picture, kind == QLatin1String("progressive")));
        const QImage whole = jpegRegionReaderWhole(path, eighths);

        ETJpegRegionReader reader(path);
        QVERIFY(reader.canRead());
        QCOMPARE(reader.size(), size);
        QCOMPARE(reader.isGrayscale(), kind == QLatin1String("grey"));
        QCOMPARE(reader.scaledSize(eighths), whole.size());
        const qint64 before = ETJpegRegionReader::decodedPixels();
        const QImage decoded = reader.read(eighths, part);
        const QRect expected = part.intersected(whole.rect());
        QCOMPARE(decoded.size(), expected.size());
        QCOMPARE(decoded.format(), whole.format());
        QCOMPARE(decoded, whole.copy(expected));
        if (decoded.format() == QImage::Format_RGB32) {
            // The alpha byte of 32-bit RGB is 255, as the toolkit's drawing expects.
            for (int y = 0; y < decoded.height(); y += 7) {
                const auto* line = reinterpret_cast<const QRgb*>(decoded.constScanLine(y));
                for (int x = 0; x < decoded.width(); x += 5)
                    QCOMPARE(qAlpha(line[x]), 255);
            }
        }
        // Only the blocks around the part are decoded.
        const qint64 decodedNow = ETJpegRegionReader::decodedPixels() - before;
        QVERIFY(decodedNow >= qint64(expected.width()) * expected.height());
        QVERIFY2(decodedNow <= qint64(expected.width() + 48) * (expected.height() + 16),
                 qPrintable(QString::number(decodedNow)));
    }

    // The resolution, the comments and the colour profile come with the
    // part as with the toolkit's reader.
    void thePictureCarriesTheFilesMetadata()
    {
        QImage picture = jpegRegionReaderPicture(QSize(200, 120));
        picture.setDotsPerMeterX(11811);
        picture.setDotsPerMeterY(5906);
        picture.setText(QStringLiteral("Title"), QStringLiteral("Am Meer"));
        picture.setText(QStringLiteral("Description"), QStringLiteral("ein Tag am Strand"));
        picture.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
        const QString path = write(QStringLiteral("described.jpg"), jpegRegionReaderEncoded(picture, false));
        const QImage whole = jpegRegionReaderWhole(path, 8);
        QVERIFY(whole.colorSpace().isValid());

        ETJpegRegionReader reader(path);
        const QImage part = reader.read(8, QRect(10, 10, 50, 50));
        QCOMPARE(part.dotsPerMeterX(), whole.dotsPerMeterX());
        QCOMPARE(part.dotsPerMeterY(), whole.dotsPerMeterY());
        QCOMPARE(part.textKeys(), whole.textKeys());
        for (const QString& key : whole.textKeys())
            QCOMPARE(part.text(key), whole.text(key));
        QCOMPARE(part.colorSpace(), whole.colorSpace());
    }

    // The stored rectangle under each orientation shows, once turned as the
    // orientation says, the displayed rectangle of the turned picture.
    void theStoredRectangleShowsTheDisplayedOne_data()
    {
        QTest::addColumn<int>("orientation");
        for (int orientation = 1; orientation <= 8; ++orientation)
            QTest::addRow("orientation %d", orientation) << orientation;
    }
    void theStoredRectangleShowsTheDisplayedOne()
    {
        QFETCH(int, orientation);
        const QImage stored = jpegRegionReaderPicture(QSize(120, 70));
        const QImage shown = ETEditImageManipulator::applyExifOrientation(stored, orientation);
        const QRect displayed(13, 9, 41, 27);
        const QRect rect = ETJpegRegionReader::storedRect(displayed, stored.size(), orientation);
        QVERIFY(stored.rect().contains(rect));
        QCOMPARE(ETEditImageManipulator::applyExifOrientation(stored.copy(rect), orientation), shown.copy(displayed));
    }

    // What the reader leaves to the toolkit: other colour spaces, other
    // formats; a stream that ends before its pixels gives no picture.
    void refusesWhatItDoesNotDecode()
    {
        using JpegBuilder::Jpeg;
        ETJpegRegionReader fourColour(write(QStringLiteral("cmyk.jpg"), Jpeg().soi().dqt().sof(64, 48, 4).sos().bytes()));
        QVERIFY(!fourColour.canRead());
        QVERIFY(fourColour.read(8, QRect(0, 0, 10, 10)).isNull());

        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        jpegRegionReaderPicture(QSize(40, 30)).save(&buffer, "PNG");
        QVERIFY(!ETJpegRegionReader(write(QStringLiteral("picture.jpg"), png)).canRead());
        QVERIFY(!ETJpegRegionReader(myFolder + QStringLiteral("/missing.jpg")).canRead());

        ETJpegRegionReader headerOnly(write(QStringLiteral("header.jpg"), Jpeg().soi().dqt().sof(64, 48).bytes()));
        QVERIFY(headerOnly.read(8, QRect(0, 0, 10, 10)).isNull());

        const QString path = write(QStringLiteral("plain.jpg"), jpegRegionReaderEncoded(jpegRegionReaderPicture(QSize(64, 48)), false));
        ETJpegRegionReader plain(path);
        QVERIFY(plain.canRead());
        QVERIFY(plain.read(8, QRect(100, 100, 10, 10)).isNull());
        QVERIFY(plain.read(0, QRect(0, 0, 10, 10)).isNull());
    }

    // The toolkit's allocation limit counts the whole picture's 32-bit (or
    // grey) rows.
    void theAllocationLimitCountsTheWholePicture()
    {
        const QString path = write(QStringLiteral("large.jpg"),
                                   jpegRegionReaderEncoded(jpegRegionReaderPicture(QSize(1024, 1024)), false, 50));
        ETJpegRegionReader reader(path);
        const int limit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(4);
        const bool fitsFour = reader.wholeFitsAllocationLimit();
        QImageReader::setAllocationLimit(3);
        const bool fitsThree = reader.wholeFitsAllocationLimit();
        QImageReader::setAllocationLimit(0);
        const bool fitsWithoutLimit = reader.wholeFitsAllocationLimit();
        QImageReader::setAllocationLimit(limit);
        QVERIFY(fitsFour);
        QVERIFY(!fitsThree);
        QVERIFY(fitsWithoutLimit);
    }
};

ZELK_TEST_MAIN(TestJpegRegionReader)
#include "tst_jpegregionreader.moc"
