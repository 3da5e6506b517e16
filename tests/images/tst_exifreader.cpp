/*
 * Feeds JPEG files to ETExifReader and compares what its getters return. The synthetic cases build
 * their input: jpegOf() makes a decodable picture, photo() a header with chosen Exif tags, and
 * writeTemp() puts the bytes on disk because the reader takes a QFileInfo. The constructor does
 * the reading, so getters are asked right after it. The camera cases use fixture pictures, with
 * expected values from expected.txt or from the test itself.
 */
#include "ZelkTest.h"

#include "ETExifReader.h"
#include "JpegBuilder.h"

using JpegBuilder::Jpeg;
using JpegBuilder::Tiff;

namespace {

// Returns the path of the written file. A failed write ends the run through qFatal(), since
// QVERIFY returns without a value and cannot be used in a function that returns a QString.
QString writeTemp(const QByteArray& bytes, const QString& name = QStringLiteral("photo.jpg"))
{
    const QString path = ZelkTest::makeTempDir(QStringLiteral("reader")) + QLatin1Char('/') + name;
    if (!ZelkTest::writeFile(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// One flat colour at quality 40 keeps the bytes few. That matters for thumbnails, because the
// whole Exif segment of a JPEG has to stay below 64 KB.
QByteArray jpegOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(10, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 40);
    return bytes;
}

// A photo header with a capture date, optionally a thumbnail and a rating.
QByteArray photo(int width, int height, const QByteArray& thumbnail = QByteArray(), int rating = 0,
                 const QByteArray& date = "2009:06:05 14:03:07", bool withFrame = true)
{
    // Directory 0 is there from the start; addIfd() returns the number of a further one. The date
    // goes into the Exif directory, which is reached through tag 0x8769 in directory 0.
    Tiff tiff(false);
    const int exif = tiff.addIfd();
    tiff.addSubIfd(0, 0x8769, exif);
    if (!date.isEmpty())
        tiff.addAscii(exif, 0x9003, date);
    // A rating of 0 leaves the tag out, so this helper cannot produce a stored zero. The signed
    // type is needed for the -3 row.
    if (rating != 0)
        tiff.addSShort(0, 0x4746, qint16(rating));
    if (!thumbnail.isEmpty()) {
        const int ifd1 = tiff.addIfd();
        tiff.setNext(0, ifd1);
        tiff.addThumbnail(ifd1, thumbnail);
    }
    Jpeg jpeg;
    jpeg.soi().exif(tiff.build()).dqt();
    if (withFrame)
        jpeg.sof(width, height);
    return jpeg.sos().bytes();
}

} // namespace

class TestExifReader : public QObject
{
    Q_OBJECT

private slots:
    // In these rows a thumbnail survives where its proportions agree with the picture's. 160 x 120
    // is 1.33, which differs from 3000 x 2000 at 1.5 but matches 2048 x 1536; 320 x 213 is 1.502
    // and passes for 3:2. Without a frame header there is no picture size to compare with, and the
    // thumbnail is dropped.
    void thumbnailRule_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QSize>("thumbnail");
        QTest::addColumn<bool>("kept");
        QTest::newRow("160 wide on 3:2") << 3000 << 2000 << QSize(160, 120) << false;
        QTest::newRow("160 wide on 4:3") << 2048 << 1536 << QSize(160, 120) << true;
        QTest::newRow("320 wide on 3:2") << 3000 << 2000 << QSize(320, 213) << true;
        QTest::newRow("160 wide without frame header") << 0 << 0 << QSize(160, 120) << false;
    }
    void thumbnailRule()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QSize, thumbnail);
        QFETCH(bool, kept);
        const QByteArray thumb = jpegOf(thumbnail.width(), thumbnail.height());
        const ETExifReader reader(
            QFileInfo(writeTemp(photo(width, height, thumb, 0, "2009:06:05 14:03:07", width > 0))));
        QCOMPARE(reader.thumbnail().isNull(), !kept);
        if (kept)
            QCOMPARE(reader.thumbnail().size(), thumbnail);
    }

    // 300 bytes of 0x42 lack the JPEG start marker FF D8, so nothing can be decoded. Date and
    // frame header are intact, and hasValidExif() stays true: a bad thumbnail does not spoil it.
    void undecodableThumbnailStaysNull()
    {
        const ETExifReader reader(QFileInfo(writeTemp(photo(3000, 2000, QByteArray(300, '\x42')))));
        QVERIFY(reader.thumbnail().isNull());
        QVERIFY(reader.hasValidExif());
    }

    // Ratings are limited to the range -1 to 4: a stored 5 comes back as 4 and -3 as -1, while 2
    // and 4 pass unchanged.
    void rating_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("5") << 5 << 4;
        QTest::newRow("4") << 4 << 4;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("-3") << -3 << -1;
    }
    void rating()
    {
        QFETCH(int, stored);
        QFETCH(int, expected);
        const ETExifReader reader(QFileInfo(writeTemp(photo(300, 200, QByteArray(), stored))));
        QCOMPARE(reader.rating(), expected);
    }

    // A text gives either a complete, existing date and time or an invalid QDateTime. Single
    // digits are accepted; hour 25 is not, nor is 29 February 2009, as 2009 is no leap year.
    void captureDate_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime christmas(QDate(2008, 12, 24), QTime(18, 30, 5));
        const QDateTime early(QDate(2008, 1, 2), QTime(3, 4, 5));
        QTest::newRow("two digits") << QByteArray("2008:12:24 18:30:05") << christmas;
        QTest::newRow("one digit") << QByteArray("2008:1:2 3:4:5") << early;
        QTest::newRow("two digit form of the same") << QByteArray("2008:01:02 03:04:05") << early;
        QTest::newRow("zeros") << QByteArray("0000:00:00 00:00:00") << QDateTime();
        QTest::newRow("no such hour") << QByteArray("2008:12:24 25:00:00") << QDateTime();
        QTest::newRow("no such day") << QByteArray("2009:02:29 10:00:00") << QDateTime();
        QTest::newRow("other separators") << QByteArray("2008-12-24 18:30:05") << QDateTime();
        // At 16 characters this text fits the field, so the x is not cut off and makes the date
        // invalid.
        QTest::newRow("trailing text") << QByteArray("2008:1:2 3:4:5 x") << QDateTime();
        // The field holds 19 characters: what follows is cut off.
        QTest::newRow("longer text") << QByteArray("2008:12:24 18:30:05x") << christmas;
    }
    void captureDate()
    {
        QFETCH(QByteArray, text);
        QFETCH(QDateTime, expected);
        const ETExifReader reader(QFileInfo(writeTemp(photo(300, 200, QByteArray(), 0, text))));
        // Two invalid QDateTime values compare equal, so the rows expecting QDateTime() need no
        // branch of their own.
        QCOMPARE(reader.dateTime(), expected);
        QCOMPARE(reader.hasValidExif(), expected.isValid());
    }

    void noCaptureDateMeansNoValidExif()
    {
        const ETExifReader reader(QFileInfo(writeTemp(photo(3000, 2000, QByteArray(), 0, QByteArray()))));
        QCOMPARE(reader.width(), 3000);
        QCOMPARE(reader.height(), 2000);
        QVERIFY(!reader.dateTime().isValid());
        QVERIFY(!reader.hasValidExif());
    }

    // The date is read, yet hasValidExif() is false. Together with the test above this shows that
    // it takes both a date and a frame header.
    void noFrameHeaderMeansNoValidExif()
    {
        const ETExifReader reader(
            QFileInfo(writeTemp(photo(0, 0, QByteArray(), 0, "2009:06:05 14:03:07", false))));
        QVERIFY(reader.dateTime().isValid());
        QVERIFY(!reader.hasValidExif());
    }

    void missingFile()
    {
        const QString path = ZelkTest::makeTempDir() + QStringLiteral("/missing.jpg");
        // The recorder has to exist before the reader, because the warning is issued during
        // construction.
        ZelkTest::MessageRecorder recorder;
        // The braces are needed: with round brackets this line would declare a function named
        // reader with a parameter called path.
        const ETExifReader reader{QFileInfo(path)};
        QVERIFY(recorder.warnings().contains(QStringLiteral("Konnte Datei nicht öffnen: ") + path));
        QCOMPARE(reader.width(), 0);
        QVERIFY(reader.cameraMake().isEmpty());
        QVERIFY(reader.thumbnail().isNull());
        QVERIFY(!reader.hasValidExif());
    }

    void notAJpeg()
    {
        const QString path = writeTemp("GIF89a not a jpeg", QStringLiteral("a.gif"));
        ZelkTest::MessageRecorder recorder;
        const ETExifReader reader{QFileInfo(path)};
        QVERIFY(recorder.warnings().contains(QStringLiteral("Konnt kein Exif aus der Datei lesen: ") + path));
        QVERIFY(!reader.hasValidExif());
        QVERIFY(reader.version().isEmpty());
    }

    void cameraFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("make");
        const QString dir = ZelkTest::fixture(QStringLiteral("images/camera"));
        const QStringList lines = QString::fromUtf8(ZelkTest::readFile(dir + QStringLiteral("/expected.txt")))
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        int rows = 0;
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList f = line.split(QLatin1Char(';'));
            // The fields are name, date, orientation, width, height and make. Their number is
            // checked first because f[1] to f[5] are read below.
            QCOMPARE(f.size(), 6);
            const QDateTime date = QDateTime::fromString(f[1], QStringLiteral("yyyy:MM:dd HH:mm:ss"));
            QVERIFY(date.isValid());
            QTest::newRow(qPrintable(f[0])) << dir + QLatin1Char('/') + f[0] << date << f[2].toInt()
                                            << QSize(f[3].toInt(), f[4].toInt()) << f[5];
            ++rows;
        }
        QVERIFY(rows >= 5);
    }
    void cameraFiles()
    {
        QFETCH(QString, file);
        QFETCH(QDateTime, date);
        QFETCH(int, orientation);
        QFETCH(QSize, size);
        QFETCH(QString, make);
        const ETExifReader reader{QFileInfo(file)};
        QVERIFY(reader.hasValidExif());
        QCOMPARE(reader.dateTime(), date);
        QCOMPARE(reader.orientation(), orientation);
        QCOMPARE(QSize(reader.width(), reader.height()), size);
        QCOMPARE(reader.cameraMake(), make);
    }

    // A whole camera picture whose thumbnail directory holds orientation 8
    // while the picture's own directory says 1: shown and printed upright.
    void thumbnailOrientationDoesNotTurnThePicture()
    {
        Tiff tiff(false);
        const int exif = tiff.addIfd();
        const int ifd1 = tiff.addIfd();
        tiff.setNext(0, ifd1);
        tiff.addAscii(0, 0x010F, "Kamera");
        tiff.addShort(0, 0x0112, 1);
        tiff.addSubIfd(0, 0x8769, exif);
        tiff.addAscii(exif, 0x9003, "2009:06:05 14:03:07");
        // This and the next entry contradict directory 0. A reader that let a later directory
        // overwrite earlier values would report 8 and Vorschau.
        tiff.addShort(ifd1, 0x0112, 8);
        tiff.addAscii(ifd1, 0x010F, "Vorschau");
        tiff.addThumbnail(ifd1, jpegOf(32, 24));
        const QByteArray picture = jpegOf(64, 48);
        // The first two bytes of a JPEG are its start marker, and the Exif segment goes directly
        // behind it. Jpeg() is used without soi() here so that the marker does not occur twice.
        const QByteArray file = picture.left(2) + Jpeg().exif(tiff.build()).bytes() + picture.mid(2);
        const QString path = writeTemp(file);
        QVERIFY(!QImage(path).isNull());

        const ETExifReader reader{QFileInfo(path)};
        QVERIFY(reader.hasValidExif());
        QCOMPARE(reader.orientation(), 1);
        QCOMPARE(reader.cameraMake(), QStringLiteral("Kamera"));
        QCOMPARE(QSize(reader.width(), reader.height()), QSize(64, 48));
        QCOMPARE(reader.thumbnail().size(), QSize(32, 24));
    }

    void cameraFileDetails()
    {
        const QString dir = ZelkTest::fixture(QStringLiteral("images/camera/"));
        const ETExifReader landscape{QFileInfo(dir + QStringLiteral("landscape.jpg"))};
        QCOMPARE(landscape.cameraModel(), QStringLiteral("ZK 100"));
        QCOMPARE(landscape.isoEquivalent(), 400);
        QCOMPARE(landscape.apertureFNumber(), 5.6f);
        QCOMPARE(landscape.rating(), 4);
        QCOMPARE(landscape.isColor(), 1);
        // 0xC0 is the second byte of the marker FF C0, which starts a baseline frame header.
        QCOMPARE(landscape.process(), 0xC0);

        const ETExifReader portrait{QFileInfo(dir + QStringLiteral("portrait.jpg"))};
        QCOMPARE(portrait.latitudeRef(), QStringLiteral("N"));
        // The position stays in three numbers, 47 degrees 39 minutes 12.34 seconds, with the
        // hemisphere as a separate letter.
        QCOMPARE(portrait.latitude().degrees, 47.0);
        QCOMPARE(portrait.latitude().minutes, 39.0);
        QCOMPARE(portrait.latitude().seconds, 12.34);
        QCOMPARE(portrait.longitudeRef(), QStringLiteral("E"));
        QCOMPARE(portrait.longitude().degrees, 9.0);

        const ETExifReader fourThree{QFileInfo(dir + QStringLiteral("fourthree.jpg"))};
        QCOMPARE(fourThree.description(), QStringLiteral("Weihnachten"));
        QCOMPARE(fourThree.thumbnail().size(), QSize(32, 24));

        const ETExifReader edited{QFileInfo(dir + QStringLiteral("edited.jpg"))};
        QCOMPARE(edited.software(), QStringLiteral("Adobe Photoshop CS5 Windows"));
    }
};

ZELK_TEST_MAIN(TestExifReader)
#include "tst_exifreader.moc"
