/*
 * Writes small picture files into a temporary folder and checks what ETMetaData reports about
 * them: size, orientation, date, texts, coordinates, alpha and thumbnail. The files are either
 * bare headers put together tag by tag or real pictures encoded by QImage, with an EXIF segment
 * added where a test needs one. ETMetaData reads its file at the first request for a value, so it
 * matters in many tests whether something is set or copied before or after that first read. The
 * picture loader is static and shared by the instances, so it is removed after each test.
 */
#include "ZelkTest.h"

#include "ETMetaData.h"
#include "ZelkConcurrent.h"
#include "JpegBuilder.h"


#include <numeric>

using JpegBuilder::Jpeg;
using JpegBuilder::Tiff;

namespace {

// Ends the program if the file cannot be written, because QVERIFY does not work in a function that
// returns a value. The name matters where a test depends on the suffix.
QString metadataWriteTemp(const QByteArray& bytes, const QString& name = QStringLiteral("photo.jpg"))
{
    const QString path = ZelkTest::makeTempDir(QStringLiteral("meta")) + QLatin1Char('/') + name;
    if (!ZelkTest::writeFile(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray metadataEncoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The quality of 40 changes the pixels of a JPEG; for PNG it affects the compression alone, so
    // alpha and size stay exact.
    image.save(&buffer, format, 40);
    return bytes;
}

QByteArray metadataJpegOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 60, 20));
    return metadataEncoded(image, "JPEG");
}

// A decodable JPEG with an EXIF segment spliced in after its start marker.
QByteArray withExif(const QByteArray& jpeg, const Tiff& tiff)
{
    // Built without soi(), so this is the bare segment. The first two bytes of a JPEG are its
    // start marker; the segment goes right behind them, and the file keeps a single marker.
    const QByteArray segment = Jpeg().exif(tiff.build()).bytes();
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// A photo header with capture date, orientation and software tag.
QByteArray photo(int width, int height, int orientation, const QByteArray& software = QByteArray(),
                 const QByteArray& thumbnail = QByteArray())
{
    Tiff tiff(true);
    // Index of the new directory; 0 is the main one. The pointer tag 0x8769 links the two, and the
    // capture date, ISO and aperture below belong in the linked one.
    const int exif = tiff.addIfd();
    tiff.addSubIfd(0, 0x8769, exif);
    tiff.addAscii(0, 0x010F, "Zelkon");
    // Orientation 0 means that no tag is written at all, which is different from a tag with the
    // value 1.
    if (orientation)
        tiff.addShort(0, 0x0112, quint16(orientation));
    if (!software.isEmpty())
        tiff.addAscii(0, 0x0131, software);
    tiff.addAscii(exif, 0x9003, "2009:06:05 14:03:07");
    tiff.addShort(exif, 0x8827, 200);
    // A fraction, 28/10 = 2.8, which exifValues reads back.
    tiff.addRational(exif, 0x829D, 28, 10);
    if (!thumbnail.isEmpty()) {
        // A thumbnail belongs in a second directory chained to the main one, so the chain is set
        // up only when there is one.
        const int ifd1 = tiff.addIfd();
        tiff.setNext(0, ifd1);
        tiff.addThumbnail(ifd1, thumbnail);
    }
    // Ends with the scan header and holds no pixel data, so sizes such as 3000 x 2000 cost no
    // memory or time, but the picture cannot be decoded.
    return Jpeg().soi().exif(tiff.build()).dqt().sof(width, height).sos().bytes();
}

} // namespace

class TestMetaData : public QObject
{
    Q_OBJECT

private slots:
    // The loader set in one test captures a local variable by reference, so it must not outlive
    // that test.
    void cleanup() { ETMetaData::setPictureLoader(nullptr); }

    // The rules: a turning tag is dropped to 1 if the pixels are upright already or an editor
    // wrote the file; otherwise it stays, and a quarter turn swaps the reported size. The flag
    // follows the size after turning: 1 for portrait, 2 for landscape, 4 for square.
    void orientationRules_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QByteArray>("software");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("flag");
        // Tag 6 asks for a quarter turn, but 2000 x 3000 is portrait as stored, so turning it
        // would lay it on its side.
        QTest::newRow("portrait pixels") << QSize(2000, 3000) << 6 << QByteArray() << 1 << QSize(2000, 3000) << 1;
        // The same tag on 3000 x 2000 is kept, and the reported size becomes 2000 x 3000.
        QTest::newRow("landscape pixels") << QSize(3000, 2000) << 6 << QByteArray() << 6 << QSize(2000, 3000) << 1;
        QTest::newRow("landscape, upside down") << QSize(3000, 2000) << 3 << QByteArray() << 3 << QSize(3000, 2000) << 2;
        // With equal sides the tag stays, since the pixels cannot tell whether they were turned.
        QTest::newRow("square") << QSize(2000, 2000) << 8 << QByteArray() << 8 << QSize(2000, 2000) << 4;
        QTest::newRow("photo editor") << QSize(3000, 2000) << 6 << QByteArray("Adobe Photoshop CS5 Windows") << 1
                                      << QSize(3000, 2000) << 2;
        QTest::newRow("other editor") << QSize(3000, 2000) << 8 << QByteArray("ACD Systems Digital Imaging") << 1
                                      << QSize(3000, 2000) << 2;
        QTest::newRow("editor test is case-sensitive") << QSize(3000, 2000) << 6 << QByteArray("adobe photoshop") << 6
                                                       << QSize(2000, 3000) << 1;
        QTest::newRow("camera firmware") << QSize(3000, 2000) << 6 << QByteArray("Ver.1.00") << 6
                                         << QSize(2000, 3000) << 1;
    }
    void orientationRules()
    {
        QFETCH(QSize, stored);
        QFETCH(int, orientation);
        QFETCH(QByteArray, software);
        QFETCH(int, expected);
        QFETCH(QSize, size);
        QFETCH(int, flag);
        // Braces, because with parentheses this could be read as the declaration of a function.
        ETMetaData meta{QFileInfo(metadataWriteTemp(photo(stored.width(), stored.height(), orientation, software)))};
        QCOMPARE(meta.intValue(ETMetaData::Orientation), expected);
        // rawSize keeps the stored width and height whatever the tag says; size is the one that
        // turns.
        QCOMPARE(meta.rawSize(), stored);
        QCOMPARE(meta.size(), size);
        QCOMPARE(meta.orientationFlag(), flag);
        QCOMPARE(meta.isEditedByPhotoEditor(), software.contains("Adobe Photoshop") || software.contains("ACD"));
    }

    void exifValues()
    {
        ETMetaData meta{QFileInfo(metadataWriteTemp(photo(3000, 2000, 1)))};
        QCOMPARE(meta.dateTimeValue(ETMetaData::DateTime), QDateTime(QDate(2009, 6, 5), QTime(14, 3, 7)));
        QCOMPARE(meta.stringValue(ETMetaData::CameraMake), QStringLiteral("Zelkon"));
        QCOMPARE(meta.intValue(ETMetaData::IsoEquivalent), 200);
        // The value passes through a float, and 2.8f widened to double is about 2.79999995. A
        // comparison with 2.8 would fail even with QCOMPARE's tolerance for doubles.
        QCOMPARE(meta.doubleValue(ETMetaData::ApertureFNumber), double(2.8f));
        QCOMPARE(meta.intValue(ETMetaData::Process), 0xC0);
        QCOMPARE(meta.intValue(ETMetaData::IsColor), 1);
        QVERIFY(!meta.hasAlpha());
        QVERIFY(meta.hasExif());
        // Texts the file does not hold are not stored.
        QVERIFY(!meta.values().contains(ETMetaData::CameraModel));
        QVERIFY(!meta.values().contains(ETMetaData::Title));
    }

    void withoutGpsTheCoordinatesArePresentButInvalid()
    {
        ETMetaData meta{QFileInfo(metadataWriteTemp(photo(300, 200, 1)))};
        // Triggers the loading; values() by itself returns what is there without reading the file.
        meta.value(ETMetaData::Version);
        const QMap<int, QVariant> values = meta.values();
        // The keys for the coordinates exist with an invalid value, while the reference is missing
        // altogether. Code that tests for coordinates therefore has to check isValid and not
        // contains.
        QVERIFY(values.contains(ETMetaData::Latitude));
        QVERIFY(values.contains(ETMetaData::Longitude));
        QVERIFY(!values.value(ETMetaData::Latitude).isValid());
        QVERIFY(!values.value(ETMetaData::Longitude).isValid());
        QVERIFY(!values.contains(ETMetaData::LatitudeRef));
    }

    // Uses fixture files and covers the same rules in combination: a kept orientation, one set to
    // 1, coordinates as lists of degrees, minutes and seconds, an edited picture and an embedded
    // thumbnail.
    void cameraFiles()
    {
        const QString dir = ZelkTest::fixture(QStringLiteral("images/camera/"));
        ETMetaData landscape{QFileInfo(dir + QStringLiteral("landscape.jpg"))};
        QCOMPARE(landscape.intValue(ETMetaData::Orientation), 6);
        QCOMPARE(landscape.size(), QSize(64, 96));
        QCOMPARE(landscape.intValue(ETMetaData::Rating), 4);
        QCOMPARE(landscape.stringValue(ETMetaData::CameraModel), QStringLiteral("ZK 100"));

        ETMetaData portrait{QFileInfo(dir + QStringLiteral("portrait.jpg"))};
        QCOMPARE(portrait.intValue(ETMetaData::Orientation), 1);
        QCOMPARE(portrait.size(), QSize(48, 72));
        QCOMPARE(portrait.stringValue(ETMetaData::LatitudeRef), QStringLiteral("N"));
        QCOMPARE(portrait.value(ETMetaData::Latitude).toList(), (QVariantList{47.0, 39.0, 12.34}));
        QCOMPARE(portrait.value(ETMetaData::Longitude).toList(), (QVariantList{9.0, 10.0, 0.0}));

        ETMetaData edited{QFileInfo(dir + QStringLiteral("edited.jpg"))};
        QVERIFY(edited.isEditedByPhotoEditor());
        QCOMPARE(edited.intValue(ETMetaData::Orientation), 1);
        QCOMPARE(edited.size(), QSize(72, 48));

        ETMetaData fourThree{QFileInfo(dir + QStringLiteral("fourthree.jpg"))};
        // The thumbnail is asked for before other values, because a read of any value would give
        // it up.
        QCOMPARE(fourThree.exifThumbnail().size(), QSize(32, 24));
        QCOMPARE(fourThree.stringValue(ETMetaData::Description), QStringLiteral("Weihnachten"));
    }

    void withoutExifTheFileIsAsked()
    {
        const QString path = metadataWriteTemp(metadataJpegOf(40, 30));
        const QDateTime past(QDate(2001, 2, 3), QTime(4, 5, 6));
        // A date far in the past, so it cannot be confused with the time at which the file was
        // written.
        QVERIFY(ZelkTest::setModificationTime(path, past));
        ETMetaData meta{QFileInfo(path)};
        QCOMPARE(meta.size(), QSize(40, 30));
        // Without EXIF data the other values still get defaults: this version, orientation 1, and
        // 0 for rating and flash.
        QCOMPARE(meta.stringValue(ETMetaData::Version), QStringLiteral("220"));
        QCOMPARE(meta.dateTimeValue(ETMetaData::DateTime), past);
        QCOMPARE(meta.intValue(ETMetaData::Orientation), 1);
        QCOMPARE(meta.intValue(ETMetaData::Rating), 0);
        QCOMPARE(meta.intValue(ETMetaData::FlashUsed), 0);
        QVERIFY(!meta.hasAlpha());
        QVERIFY(!meta.hasExif());
    }

    // Without a capture date the orientation tag still counts (programs
    // that take the date away leave the pixels as the camera stored them),
    // under the same rules as with one; the date comes from the file.
    void orientationWithoutCaptureDate_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QByteArray>("software");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QSize>("size");
        // The file is stored as 48 x 32. Tags 1 to 4 keep that size, and 5 to 8 include a quarter
        // turn: tag 4 gives 48 x 32, tag 5 gives 32 x 48.
        for (int tag = 1; tag <= 8; ++tag)
            QTest::addRow("orientation %d", tag)
                << QSize(48, 32) << tag << QByteArray() << tag << (tag >= 5 ? QSize(32, 48) : QSize(48, 32));
        // A missing tag and a value outside 1 to 8 both count as 1.
        QTest::newRow("no tag") << QSize(48, 32) << 0 << QByteArray() << 1 << QSize(48, 32);
        QTest::newRow("undefined value") << QSize(48, 32) << 9 << QByteArray() << 1 << QSize(48, 32);
        QTest::newRow("portrait pixels") << QSize(32, 48) << 6 << QByteArray() << 1 << QSize(32, 48);
        QTest::newRow("photo editor") << QSize(48, 32) << 8 << QByteArray("Adobe Photoshop 7.0") << 1
                                      << QSize(48, 32);
    }
    void orientationWithoutCaptureDate()
    {
        QFETCH(QSize, stored);
        QFETCH(int, tag);
        QFETCH(QByteArray, software);
        QFETCH(int, expected);
        QFETCH(QSize, size);
        Tiff tiff(false);
        if (tag)
            tiff.addShort(0, 0x0112, quint16(tag));
        if (!software.isEmpty())
            tiff.addAscii(0, 0x0131, software);
        // Put into the file on purpose: without a capture date the camera make must not show up in
        // the values, as the last check demands.
        tiff.addAscii(0, 0x010F, "Zelkon");
        // Uses a decodable picture and not photo(), which would write a capture date.
        const QString path = metadataWriteTemp(withExif(metadataJpegOf(stored.width(), stored.height()), tiff));
        const QDateTime past(QDate(2004, 5, 6), QTime(7, 8, 9));
        QVERIFY(ZelkTest::setModificationTime(path, past));
        ETMetaData meta{QFileInfo(path)};
        QCOMPARE(meta.intValue(ETMetaData::Orientation), expected);
        QCOMPARE(meta.rawSize(), stored);
        QCOMPARE(meta.size(), size);
        // The date stays the file's; the other camera values are not taken.
        QCOMPARE(meta.dateTimeValue(ETMetaData::DateTime), past);
        QVERIFY(!meta.hasExif());
        QVERIFY(!meta.values().contains(ETMetaData::CameraMake));
    }

    void withoutCaptureDateTheExifTextsStillCount()
    {
        Tiff tiff(false);
        // Again no capture date. Orientation, description, rating, title, keywords and position
        // are taken from the segment all the same, although camera make is not.
        tiff.addShort(0, 0x0112, 6);
        tiff.addAscii(0, 0x010E, "Beschreibung");
        tiff.addSShort(0, 0x4746, 3);
        tiff.addUtf16(0, 0x9C9B, QStringLiteral("Titel"));
        tiff.addUtf16(0, 0x9C9E, QStringLiteral("See"));
        // The position has a directory of its own, linked by 0x8825: tag 1 is the reference and
        // tag 2 three fractions, here 33, 52 and 0.
        const int gps = tiff.addIfd();
        tiff.addSubIfd(0, 0x8825, gps);
        tiff.addAscii(gps, 1, "S");
        tiff.addRational(gps, 2, {{33, 1}, {52, 1}, {0, 1}});
        const QString path = metadataWriteTemp(withExif(metadataJpegOf(48, 32), tiff));
        ETMetaData meta{QFileInfo(path)};
        // The orientation counts without the date: stored in landscape,
        // shown upright.
        QCOMPARE(meta.rawSize(), QSize(48, 32));
        QCOMPARE(meta.intValue(ETMetaData::Orientation), 6);
        QCOMPARE(meta.size(), QSize(32, 48));
        QCOMPARE(meta.stringValue(ETMetaData::Version), QStringLiteral("220"));
        QCOMPARE(meta.intValue(ETMetaData::Rating), 3);
        QCOMPARE(meta.stringValue(ETMetaData::Title), QStringLiteral("Titel"));
        QCOMPARE(meta.stringListValue(ETMetaData::Keywords), QStringList{QStringLiteral("See")});
        QCOMPARE(meta.stringValue(ETMetaData::Description), QStringLiteral("Beschreibung"));
        QCOMPARE(meta.stringValue(ETMetaData::LatitudeRef), QStringLiteral("S"));
        QCOMPARE(meta.value(ETMetaData::Latitude).toList(), (QVariantList{33.0, 52.0, 0.0}));
        // The segment holds no date, so a valid one can come from the file alone.
        QVERIFY(meta.dateTimeValue(ETMetaData::DateTime).isValid());
    }

    void pngAlpha_data()
    {
        QTest::addColumn<bool>("alpha");
        QTest::newRow("with alpha") << true;
        QTest::newRow("without alpha") << false;
    }
    void pngAlpha()
    {
        QFETCH(bool, alpha);
        // Qt writes an RGB32 image to PNG without an alpha channel, so the two rows differ in the
        // file itself and not just in their colour.
        QImage image(20, 10, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        image.fill(alpha ? QColor(0, 0, 255, 100) : QColor(0, 0, 255));
        ETMetaData meta{QFileInfo(metadataWriteTemp(metadataEncoded(image, "PNG"), QStringLiteral("picture.png")))};
        QCOMPARE(meta.hasAlpha(), alpha);
        QCOMPARE(meta.size(), QSize(20, 10));
    }

    void pictureLoaderWhereTheReaderCannotTell()
    {
        QString askedFormat;
        // Only the dimensions count, so the pixels may stay unset.
        ETMetaData::setPictureLoader([&askedFormat](const QFileInfo&, const QString& format) {
            askedFormat = format;
            return QImage(7, 5, QImage::Format_RGB32);
        });
        ETMetaData meta{QFileInfo(metadataWriteTemp("not a picture", QStringLiteral("scan.RAW")))};
        QCOMPARE(meta.size(), QSize(7, 5));
        // The loader gets the suffix in lower case, whatever case the file name has.
        QCOMPARE(askedFormat, QStringLiteral("raw"));
    }

    // The same unreadable bytes without a loader: the size falls back to 0 x 0, while the stored
    // width is invalid rather than 0.
    void unreadableFileHasNoSize()
    {
        ETMetaData meta{QFileInfo(metadataWriteTemp("not a picture", QStringLiteral("scan.dat")))};
        QCOMPARE(meta.size(), QSize(0, 0));
        QVERIFY(!meta.values().value(ETMetaData::Width).isValid());
    }

    // The thumbnail comes with the loading and is not kept. It has to be fetched by the first call
    // on the object; a second call, or one after a value was read, gets a null image.
    void exifThumbnailIsHandedOutOnce()
    {
        const QString path = metadataWriteTemp(photo(2048, 1536, 1, QByteArray(), metadataJpegOf(160, 120)));
        ETMetaData first{QFileInfo(path)};
        QCOMPARE(first.exifThumbnail().size(), QSize(160, 120));
        QVERIFY(first.exifThumbnail().isNull());

        ETMetaData readBefore{QFileInfo(path)};
        readBefore.value(ETMetaData::Width);
        QVERIFY(readBefore.exifThumbnail().isNull());
    }

    // An empty text is dropped if the title was neither read nor set before. After a read, or over
    // an existing title, it is stored, so a title can be cleared.
    void emptyTextRule()
    {
        const QString path = metadataWriteTemp(photo(300, 200, 1));
        ETMetaData fresh{QFileInfo(path)};
        fresh.setValue(ETMetaData::Title, QString());
        QVERIFY(!fresh.values().contains(ETMetaData::Title));

        ETMetaData read{QFileInfo(path)};
        QVERIFY(!read.value(ETMetaData::Title).isValid());
        read.setValue(ETMetaData::Title, QString());
        QCOMPARE(read.values().value(ETMetaData::Title), QVariant(QString()));

        ETMetaData titled{QFileInfo(path)};
        titled.setValue(ETMetaData::Title, QStringLiteral("Urlaub"));
        titled.setValue(ETMetaData::Title, QString());
        QCOMPARE(titled.values().value(ETMetaData::Title), QVariant(QString()));
    }

    void setSizeFollowsTheOrientation()
    {
        ETMetaData meta{QFileInfo(metadataWriteTemp(photo(3000, 2000, 6)))};
        // The size is given as shown. With tag 6 it is stored turned, so 1000 x 1500 becomes 1500
        // x 1000 as raw size. It is set before the first read and must not be lost to the loading.
        meta.setSize(QSize(1000, 1500));
        QCOMPARE(meta.size(), QSize(1000, 1500));
        QCOMPARE(meta.rawSize(), QSize(1500, 1000));
        // With orientation 1 the shown size equals the raw one, so width and height change places
        // again.
        meta.resetOrientation();
        QCOMPARE(meta.intValue(ETMetaData::Orientation), 1);
        QCOMPARE(meta.size(), QSize(1500, 1000));
    }

    void loadOverwritesEarlierValuesOnce()
    {
        ETMetaData meta{QFileInfo(metadataWriteTemp(photo(3000, 2000, 1)))};
        // Set before the first read, so the width from the file replaces it. The sharpness
        // survives, since this file has none.
        meta.setValue(ETMetaData::Width, 10);
        meta.setValue(ETMetaData::Sharpness, 0.5);
        QCOMPARE(meta.intValue(ETMetaData::Width), 3000);
        QCOMPARE(meta.doubleValue(ETMetaData::Sharpness), 0.5);
        // The file has been read by now and is not read again, so this value stays.
        meta.setValue(ETMetaData::Width, 10);
        QCOMPARE(meta.intValue(ETMetaData::Width), 10);
    }

    void typedValues()
    {
        ETMetaData meta{QFileInfo(metadataWriteTemp(photo(300, 200, 1)))};
        // Two to the power of 40 does not fit into 32 bits, so a detour through int would lose it.
        meta.setValue(ETMetaData::OnlineId, qint64(1) << 40);
        meta.setValue(ETMetaData::OnlineUrl, QUrl(QStringLiteral("https://example.org/p.jpg")));
        meta.setValue(ETMetaData::HasAlpha, true);
        meta.setValue(ETMetaData::Keywords, QStringList{QStringLiteral("a")});
        QCOMPARE(meta.longLongValue(ETMetaData::OnlineId), qint64(1) << 40);
        QCOMPARE(meta.value(ETMetaData::OnlineUrl).toUrl(), QUrl(QStringLiteral("https://example.org/p.jpg")));
        QVERIFY(meta.hasAlpha());
        QCOMPARE(meta.stringListValue(ETMetaData::Keywords), QStringList{QStringLiteral("a")});
        // An unknown key gives 0, and asking for it leaves an entry in the map, as the next check
        // shows.
        QCOMPARE(meta.intValue(99), 0);
        QVERIFY(meta.values().contains(99));
    }

    void copyAndSetValues()
    {
        const QString path = metadataWriteTemp(photo(2048, 1536, 1, QByteArray(), metadataJpegOf(160, 120)));
        ETMetaData meta{QFileInfo(path)};
        QCOMPARE(meta.intValue(ETMetaData::Width), 2048);
        // Copying takes over the loaded state together with the values, unlike setValues further
        // down, which copies the values alone.
        ETMetaData copy(meta);
        QCOMPARE(copy.values(), meta.values());
        QCOMPARE(copy.fileInfo(), meta.fileInfo());
        // The copy is loaded already: it neither reads the file nor has a thumbnail.
        QVERIFY(copy.exifThumbnail().isNull());

        ETMetaData derived{QFileInfo(metadataWriteTemp(metadataJpegOf(10, 10)))};
        derived.setValues(meta.values());
        QCOMPARE(derived.values(), meta.values());
        // Not loaded yet: the first read loads the file over the copied values.
        QCOMPARE(derived.intValue(ETMetaData::Width), 10);
    }

    void concurrentReadersLoadOnce()
    {
        ETMetaData meta{QFileInfo(metadataWriteTemp(photo(3000, 2000, 6)))};
        // Sixteen rounds, numbered 0 to 15 by iota, with 50 passes each on one shared object.
        QList<int> rounds(16);
        std::iota(rounds.begin(), rounds.end(), 0);
        // The first reads race to load the file, while writes and full copies of the map go on. A
        // reader must not see a half-loaded state: the size is the turned 2000 x 3000 from the
        // start.
        ZelkTest::runConcurrently(rounds, [&meta](int round) {
            for (int i = 0; i < 50; ++i) {
                if (meta.size() != QSize(2000, 3000))
                    qFatal("wrong size in round %d", round);
                meta.setValue(ETMetaData::Sharpness, double(round));
                meta.values();
            }
        });
        QCOMPARE(meta.intValue(ETMetaData::Orientation), 6);
    }
};

ZELK_TEST_MAIN(TestMetaData)
#include "tst_metadata.moc"
