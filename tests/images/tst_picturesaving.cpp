// Saving pictures through the file handler and the picture loaders.
#include "ZelkTest.h"

#include "ETFileHandler.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>

namespace {

// Red rises by 4 per column and green by 6 per row, so the largest values are 59 * 4 = 236 and 39
// * 6 = 234, both within QColor's range of 0 to 255. The size shows up in the expected log texts
// as 60x40, so changing it here means changing them too.
QImage colourful()
{
    QImage image(60, 40, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 4, y * 6, 120));
    return image;
}

// A black picture with alpha, its alpha falling from left to right.
QImage pictureSavingShadow(QImage::Format format, int width, int height)
{
    // The format must have 32 bits per pixel, as the rows are written as QRgb. Black has the same
    // value with and without premultiplication, so one loop serves both kinds of ARGB32.
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y) {
        // At width 45 the alpha runs from 255 at x = 0 to 255 - 44 * 255 / 44 = 0 at x = 44.
        // std::max keeps a picture one pixel wide from dividing by zero.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgba(0, 0, 0, 255 - (x * 255) / std::max(1, width - 1));
    }
    return image;
}

// Grey values of every level, in rows of odd width (padded lines).
QImage pictureSavingGreyLevels()
{
    QImage image(61, 37, QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) {
        // QImage aligns rows to 4 bytes, so 61 pixels take 64 bytes; the pointer has to be fetched
        // anew for each row instead of running on.
        uchar* line = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            line[x] = uchar((x * 7 + y * 13) % 256);
    }
    return image;
}

// The file the toolkit writes of the picture in 8-bit indexed colour.
QByteArray pictureSavingIndexedJpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    // The same quality as in the saveImage call of indexedColourFilesAreTheConversions; the two
    // must change together or the bytes differ.
    writer.setQuality(75);
    writer.write(image.convertToFormat(QImage::Format_Indexed8));
    return bytes;
}

} // namespace

// Each test saves through a fresh ETFileHandler into one shared folder, then judges the result by
// the return value, the recorded messages and what is on disk. As the folder is not emptied
// between tests, each test needs file names of its own.
class TestPictureSaving : public QObject
{
    Q_OBJECT

private:
    QString m_dir;

private slots:
    // Qt Test runs this once before the first test, so m_dir is set for all of them.
    void initTestCase() { m_dir = ZelkTest::makeTempDir(QStringLiteral("saving")); }

    void formatFollowsTheSuffix_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("viaToolkit");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("png") << "a.png" << false << QByteArray("png") << "ETFileHandler::saveQImageAsPNG size 60x40";
        // The suffix in capitals has to lead to PNG as well, here with the toolkit flag set.
        QTest::newRow("PNG") << "b.PNG" << true << QByteArray("png") << "ETFileHandler::saveQImageAsPNG size 60x40";
        QTest::newRow("jpg") << "c.jpg" << false << QByteArray("jpeg") << "ETFileHandler::saveQImageAsJPEG size 60x40";
        QTest::newRow("other suffix") << "d.tmp" << false << QByteArray("jpeg")
                                      << "ETFileHandler::saveQImageAsJPEG size 60x40";
        QTest::newRow("via toolkit") << "e.jpg" << true << QByteArray("jpeg")
                                     << "ETFileHandler::saveQImageAsJPEG size 60x40";
    }
    void formatFollowsTheSuffix()
    {
        QFETCH(QString, name);
        QFETCH(bool, viaToolkit);
        QFETCH(QByteArray, format);
        QFETCH(QString, logLine);
        const QString path = m_dir + QLatin1Char('/') + name;
        // The recorder has to exist before the save, or its messages would be missed.
        ZelkTest::MessageRecorder recorder;
        ETFileHandler files;
        QVERIFY(files.saveImage(colourful(), QFileInfo(path), nullptr, 100, viaToolkit));
        QVERIFY(recorder.contains(logLine + QStringLiteral(" pixels saving as file=") + path));
        QVERIFY(recorder.warnings().isEmpty());
        QImageReader reader(path);
        // The reader looks at the content too, so d.tmp can be recognised as JPEG despite its
        // suffix.
        QCOMPARE(reader.format(), format);
        const QImage back = reader.read();
        QCOMPARE(back.size(), QSize(60, 40));
        // Near the colours written (JPEG is lossy; 8-bit indexed more so).
        const QColor pixel = back.pixelColor(30, 20);
        // Pixel (30, 20) was written as red 30 * 4 = 120 and green 20 * 6 = 120.
        QVERIFY(qAbs(pixel.red() - 120) < 40 && qAbs(pixel.green() - 120) < 40);
    }

    void jpeg2000IsNotWritten()
    {
        const QString path = m_dir + QStringLiteral("/picture.jp2");
        ZelkTest::MessageRecorder recorder;
        ETFileHandler files;
        QVERIFY(!files.saveImage(colourful(), QFileInfo(path), nullptr, 75, false));
        // No loader is registered for JPEG 2000.
        QVERIFY(recorder.warnings().contains(QStringLiteral(
            "ETFileHandler::saveQImageAsJPEG pixels could not find a suitable ETImageLoader for saveformat j2k")));
        // The refused save must not leave even an empty file behind.
        QVERIFY(!QFileInfo::exists(path));
    }

    void nullPicturesAreNotSaved()
    {
        ETFileHandler files;
        QVERIFY(!files.saveQImageAsJPEG(QImage(), QFileInfo(m_dir + QStringLiteral("/n.jpg")), nullptr, 75, false));
        QVERIFY(!files.saveQImageAsPNG(QImage(), QFileInfo(m_dir + QStringLiteral("/n.png")), nullptr));
        // The pattern covers both attempts, n.jpg and n.png; no other test may use a name starting
        // with "n.".
        QVERIFY(QDir(m_dir).entryList({QStringLiteral("n.*")}, QDir::Files).isEmpty());
    }

    void folderInTheWayFails()
    {
        // A folder at the target path cannot be opened as a file for writing, whatever the user's
        // permissions, which makes the failure dependable.
        const QString folder = m_dir + QStringLiteral("/folder.png");
        QVERIFY(QDir().mkpath(folder));
        ETFileHandler files;
        ZelkTest::MessageRecorder recorder;
        QVERIFY(!files.saveQImageAsPNG(colourful(), QFileInfo(folder), nullptr));
        QVERIFY(recorder.warnings().contains(
            QStringLiteral("ETFileHandler::saveQImageAsPNG size 60x40 pixels saving as file=%1 failed").arg(folder)));
        // The failed save must leave the folder standing, not clear it away to make room.
        QVERIFY(QFileInfo(folder).isDir());
    }

    // Masks and shadows of the order are written in 8-bit indexed colour
    // through the toolkit: byte for byte the files that conversion gives,
    // whichever way they are made; pictures that are neither grey nor all
    // black among them too.
    void indexedColourFilesAreTheConversions_data()
    {
        QTest::addColumn<QImage>("picture");
        QImage uniform(40, 30, QImage::Format_Grayscale8);
        uniform.fill(127);
        QImage uniformShadow(40, 30, QImage::Format_ARGB32);
        uniformShadow.fill(qRgba(0, 0, 0, 127));
        // Resolution, text and colour space travel with the QImage beside its pixels, so a
        // shortcut that copies pixels alone would give other bytes. The two resolutions differ, so
        // that swapped axes would show.
        QImage described = pictureSavingShadow(QImage::Format_ARGB32, 50, 20);
        described.setDotsPerMeterX(11811);
        described.setDotsPerMeterY(5906);
        described.setText(QStringLiteral("Description"), QStringLiteral("Schatten"));
        described.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
        QImage oneGrey = pictureSavingShadow(QImage::Format_ARGB32, 40, 30);
        // The last pixel of the 40 x 30 picture, so a test for all black that stops early would
        // miss it.
        oneGrey.setPixel(39, 29, qRgba(1, 1, 1, 255));
        QImage opaqueBlack(40, 30, QImage::Format_RGB32);
        opaqueBlack.fill(Qt::black);
        // Grey by its values but stored in 32 bits, unlike the Grayscale8 masks.
        QImage greyRgb(40, 30, QImage::Format_RGB32);
        greyRgb.fill(qRgb(90, 90, 90));
        QTest::newRow("grey mask of every level") << pictureSavingGreyLevels();
        QTest::newRow("uniform grey mask") << uniform;
        QTest::newRow("shadow, alpha falling") << pictureSavingShadow(QImage::Format_ARGB32, 45, 33);
        QTest::newRow("shadow, uniform alpha") << uniformShadow;
        QTest::newRow("shadow, premultiplied")
            << pictureSavingShadow(QImage::Format_ARGB32_Premultiplied, 45, 33);
        QTest::newRow("shadow with resolution, text and profile") << described;
        QTest::newRow("shadow with one grey pixel") << oneGrey;
        QTest::newRow("opaque black") << opaqueBlack;
        QTest::newRow("opaque grey") << greyRgb;
        // The picture gains an alpha channel, but each pixel stays opaque.
        QTest::newRow("colours with alpha") << colourful().convertToFormat(QImage::Format_ARGB32);
    }
    void indexedColourFilesAreTheConversions()
    {
        QFETCH(QImage, picture);
        // Every row writes to this same path, so from the second row on the save also has to
        // replace the file before it.
        const QString path = m_dir + QStringLiteral("/indexed.jpg");
        ETFileHandler files;
        QVERIFY(files.saveImage(picture, QFileInfo(path), nullptr, 75, true));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Both sides are encoded by the same Qt in the same run, so the comparison needs no stored
        // reference file.
        QCOMPARE(written.readAll(), pictureSavingIndexedJpeg(picture));
    }

    void existingFilesAreReplaced()
    {
        const QString path = m_dir + QStringLiteral("/replaced.jpg");
        QVERIFY(ZelkTest::writeFile(path, "former content"));
        ETFileHandler files;
        QVERIFY(files.saveQImageAsJPEG(colourful(), QFileInfo(path), nullptr, 75, false));
        // Had the new data been put after the old text, the file would not begin as a JPEG and the
        // format would not be recognised.
        QCOMPARE(QImageReader(path).format(), QByteArray("jpeg"));
    }
};

// The moc output is included below because the Q_OBJECT class is declared in a .cpp file.
ZELK_TEST_MAIN(TestPictureSaving)
#include "tst_picturesaving.moc"
