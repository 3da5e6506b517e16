// Files cut short: JPEG and PNG files that stop before their end marker
// are told from whole ones, whatever the encoding (baseline, progressive,
// restart markers, EXIF thumbnails, bytes after the end); other files are
// not judged.
#include "ZelkTest.h"

#include "ETPictureFileCheck.h"
#include "JpegBuilder.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace {

// Colour noise, so that the scan holds many 0xFF bytes.
QImage pictureFileCheckNoise(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    quint32 h = 12345u;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            h = h * 1664525u + 1013904223u;
            image.setPixel(x, y, qRgb(int(h >> 24), int(h >> 16) & 0xFF, int(h >> 8) & 0xFF));
        }
    return image;
}

QByteArray pictureFileCheckEncoded(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// A scan by hand: stuffed zeros and a restart marker in its data.
QByteArray pictureFileCheckHandScan(bool withEnd)
{
    const QByteArray header = QByteArray::fromHex("ffd8"
                                                  "ffc0000b08000800080101110000"
                                                  "ffda0008010100003f00");
    const QByteArray scan = QByteArray::fromHex("1234ff0056ffd0789a");
    return header + scan + (withEnd ? QByteArray::fromHex("ffd9") : QByteArray());
}

// A JPEG with an EXIF block whose embedded thumbnail is a whole JPEG of its own.
QByteArray pictureFileCheckWithThumbnail(const QByteArray& jpeg)
{
    JpegBuilder::Tiff tiff(false);
    const int thumbnailIfd = tiff.addIfd();
    tiff.setNext(0, thumbnailIfd);
    tiff.addThumbnail(thumbnailIfd, pictureFileCheckEncoded(pictureFileCheckNoise(QSize(16, 12)), "JPEG"));
    return jpeg.left(2) + JpegBuilder::Jpeg().exif(tiff.build()).bytes() + jpeg.mid(2);
}

} // namespace

class TestPictureFileCheck : public QObject
{
    Q_OBJECT

private slots:
    void cutShortFilesAreDamaged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("damaged");
        const QImage noise = pictureFileCheckNoise(QSize(96, 64));
        const QByteArray baseline = pictureFileCheckEncoded(noise, "JPEG");
        const QByteArray progressive = pictureFileCheckEncoded(noise, "JPEG", true);
        const QByteArray png = pictureFileCheckEncoded(noise, "PNG");
        const QByteArray thumbnailed = pictureFileCheckWithThumbnail(baseline);
        QVERIFY(baseline.endsWith("\xFF\xD9") && progressive.endsWith("\xFF\xD9"));
        // The progressive file's scans follow one another with tables between.
        QVERIFY(progressive.count("\xFF\xDA") > 1);

        QTest::newRow("whole baseline") << baseline << false;
        QTest::newRow("whole progressive") << progressive << false;
        QTest::newRow("bytes after the end") << baseline + QByteArray(100, 'x') << false;
        QTest::newRow("whole with EXIF thumbnail") << thumbnailed << false;
        QTest::newRow("restart markers, whole") << pictureFileCheckHandScan(true) << false;
        QTest::newRow("baseline cut in its scan") << baseline.left(baseline.size() * 3 / 5) << true;
        QTest::newRow("cut before the end marker") << baseline.chopped(2) << true;
        QTest::newRow("cut inside the end marker") << baseline.chopped(1) << true;
        QTest::newRow("cut in its header") << baseline.left(20) << true;
        QTest::newRow("cut inside the EXIF thumbnail") << thumbnailed.left(thumbnailed.indexOf("\xFF\xD9") + 1)
                                                       << true;
        QTest::newRow("progressive cut after its first scan")
            << progressive.left(progressive.indexOf("\xFF\xDA", progressive.indexOf("\xFF\xDA") + 2)) << true;
        QTest::newRow("restart markers, cut") << pictureFileCheckHandScan(false) << true;
        QTest::newRow("whole PNG") << png << false;
        QTest::newRow("PNG cut in its data") << png.left(png.size() / 2) << true;
        QTest::newRow("PNG without its end chunk") << png.left(png.indexOf("IEND") - 4) << true;
        QTest::newRow("no picture") << QByteArray("just some text, no picture at all") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void cutShortFilesAreDamaged()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, damaged);
        QCOMPARE(ETPictureFileCheck::isDamaged(QByteArrayView(bytes)), damaged);
        // The file gives the same answer as its bytes.
        const QString path = ZelkTest::makeTempDir(QStringLiteral("check")) + QStringLiteral("/picture.jpg");
        QVERIFY(ZelkTest::writeFile(path, bytes));
        QCOMPARE(ETPictureFileCheck::isDamaged(path), damaged);
    }

    // A file that is not there is no damaged picture: the loaders report it.
    void missingFileIsNotDamaged()
    {
        QVERIFY(!ETPictureFileCheck::isDamaged(ZelkTest::makeTempDir() + QStringLiteral("/none.jpg")));
    }
};

ZELK_TEST_MAIN(TestPictureFileCheck)
#include "tst_picturefilecheck.moc"
