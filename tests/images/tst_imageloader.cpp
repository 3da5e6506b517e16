/*
 * Tests how picture files find their loader by suffix and priority and what happens when loading
 * fails, then thumbnails, icons, saving and SVG drawing. Loaders are registered in a process-wide
 * table that the tests do not clear. Most registry tests therefore use suffixes of their own with
 * fake loaders, and the file filter test has to run first. Settings and hooks that would affect
 * later tests are put back before the checks, because a failed check leaves its function at once.
 */
#include "ZelkTest.h"

#include "ZelkConcurrent.h"
#include "JpegBuilder.h"

#include "ETConfigMemory.h"
#include "ETIconLookup.h"
#include "ETImageLoader.h"
#include "ETImageLoaderQt.h"
#include "ETImageLoaderSVG.h"
#include "ETMetaData.h"
#include "ETPlatformIndependent.h"
#include "ETSignalEmitter.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

using JpegBuilder::Jpeg;
using JpegBuilder::Tiff;

namespace {

// A loader that answers a fixed picture or fails, and counts its calls.
class FakeLoader : public ETImageLoader
{
public:
    // The loader does not register itself. The suffix is chosen later, which lets a test decide
    // the order of registration separately from the priority.
    FakeLoader(const QString& name, int priority, bool succeeds)
        : ETImageLoader(priority)
        , m_name(name)
        , m_succeeds(succeeds)
    {
    }

    QString name() const override { return m_name; }
    using ETImageLoader::save;
    bool save(const QImage&, const QString&, int, SaveFormat) override { return false; }
    // Counts the call and keeps the path before it decides on success, so failed attempts are
    // visible too. A null pointer is how a loader reports failure.
    std::unique_ptr<QImage> load(const QString& path, ETMetaData*) override
    {
        ++calls;
        lastPath = path;
        if (!m_succeeds)
            return nullptr;
        // The unusual size of 4 x 3 shows the caller that the picture came from this loader and
        // not from the file.
        auto image = std::make_unique<QImage>(4, 3, QImage::Format_RGB32);
        image->fill(Qt::green);
        return image;
    }

    int calls = 0;
    QString lastPath;

private:
    const QString m_name;
    const bool m_succeeds;
};

// Encodes in memory, so the bytes can be cut or extended before they are written. The result of
// save() is not passed on: if Qt has no writer for the format, the array is simply empty.
QByteArray loaderEncoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// RGB32 carries no transparency, so tests that need an alpha channel build their own picture.
QImage loaderFilled(int width, int height, const QColor& color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

} // namespace

// Qt Test runs the slots in the order of their declaration, and the registry keeps what earlier
// slots added. A new slot that registers loaders must come after the file filter test and should
// use a suffix no other slot relies on.
class TestImageLoader : public QObject
{
    Q_OBJECT

private:
    QString m_dir;
    // Test loaders stay registered until the program ends.
    QList<FakeLoader*> m_fakes;

    // Creates the loader and keeps it for deletion in cleanupTestCase(); the test still has to
    // register it. The registry works with the bare pointer, so a test must not delete the loader
    // itself.
    FakeLoader* fake(const QString& name, int priority, bool succeeds = true)
    {
        auto* loader = new FakeLoader(name, priority, succeeds);
        m_fakes.append(loader);
        return loader;
    }

    // Returns an empty string if the file cannot be written. The suffix in the name and the format
    // are independent, which formatOverridesTheSuffix() uses to store a PNG as "a.dat".
    QString writePicture(const QString& name, const QImage& image, const char* format)
    {
        const QString path = m_dir + QLatin1Char('/') + name;
        if (!ZelkTest::writeFile(path, loaderEncoded(image, format)))
            return QString();
        return path;
    }

private slots:
    void initTestCase()
    {
        m_dir = ZelkTest::makeTempDir(QStringLiteral("pictures"));
    }

    // Runs after the last test, when no lookup can reach the registered pointers any more.
    void cleanupTestCase() { qDeleteAll(m_fakes); }

    // Runs first: the list is built once, on the first call.
    void fileFiltersListEverySuffixOnceInOrder()
    {
        // A second registration of a suffix adds no second filter.
        ETImageLoader::registerLoader(QStringLiteral("png"), ETImageLoaderQt::processWideInstance());
        // The order is alphabetical, and "png" appears once despite the second registration above.
        // Loaders for "tif" and other suffixes registered by later tests do not get into the list,
        // as it has been built by then; truncatedJpegIsBroken() relies on that.
        const QStringList expected {
            QStringLiteral("*.bmp"), QStringLiteral("*.jpeg"), QStringLiteral("*.jpg"), QStringLiteral("*.mng"),
            QStringLiteral("*.pbm"), QStringLiteral("*.pgm"), QStringLiteral("*.png"), QStringLiteral("*.ppm"),
            QStringLiteral("*.svg"), QStringLiteral("*.xbm"), QStringLiteral("*.xpm")};
        QCOMPARE(ETImageLoader::fileFilters(), expected);
    }

    void builtInLoadersServeTheirSuffixes()
    {
        ETImageLoader* raster = ETImageLoaderQt::processWideInstance();
        ETImageLoader* svg = ETImageLoaderSVG::processWideInstance();
        QCOMPARE(raster->priority(), 105);
        QCOMPARE(svg->priority(), 106);
        // The list for a suffix and the preferred loader are two separate lookups. Both ignore
        // case, and for an unknown suffix such as "gif" the first gives an empty list and the
        // second a null pointer.
        QCOMPARE(ETImageLoader::loadersForSuffix(QStringLiteral("svg")), QList<ETImageLoader*>({svg}));
        QCOMPARE(ETImageLoader::loaderForSuffix(QStringLiteral("SVG")), svg);
        // "IMG.JPEG" takes the list of "JPEG"; "jpeg" finds its loader directly.
        QCOMPARE(ETImageLoader::loadersForSuffix(QFileInfo(QStringLiteral("IMG.JPEG")).suffix()),
                 QList<ETImageLoader*>({raster}));
        QVERIFY(ETImageLoader::hasLoaderForSuffix(QStringLiteral("jpeg")));
        QCOMPARE(ETImageLoader::loaderForSuffix(QStringLiteral("jpeg")), raster);
        QVERIFY(ETImageLoader::loadersForSuffix(QStringLiteral("gif")).isEmpty());
        QVERIFY(!ETImageLoader::loaderForSuffix(QStringLiteral("gif")));
    }

    void fileNamedInUpperCaseLoadsThroughItsSuffix()
    {
        // The name is in upper case on purpose: the loader has to be found through the suffix as
        // QFileInfo returns it, without the caller changing it.
        const QString path = writePicture(QStringLiteral("IMG.JPEG"), loaderFilled(12, 8, Qt::red), "JPEG");
        const std::unique_ptr<QImage> image = ETImageLoader::loadImage(QFileInfo(path));
        QVERIFY(image);
        QCOMPARE(image->size(), QSize(12, 8));
    }

    // The preferred loader of an unknown suffix is looked up again with a shorter beginning of it:
    // "tiff" finds "tif", "abcdef" finds "abcd". The exact lookups, hasLoaderForSuffix() and
    // loadersForSuffix(), know nothing of this, so they answer no and an empty list for a suffix
    // that still has a preferred loader.
    void prefixFallbackOfThePreferredLoader()
    {
        FakeLoader* tif = fake(QStringLiteral("TifLoader"), 50);
        ETImageLoader::registerLoader(QStringLiteral("tif"), tif);
        QCOMPARE(ETImageLoader::loaderForSuffix(QStringLiteral("tiff")), tif);
        QVERIFY(!ETImageLoader::hasLoaderForSuffix(QStringLiteral("tiff")));
        QVERIFY(ETImageLoader::loadersForSuffix(QStringLiteral("tiff")).isEmpty());

        FakeLoader* four = fake(QStringLiteral("FourLoader"), 50);
        ETImageLoader::registerLoader(QStringLiteral("abcd"), four);
        QCOMPARE(ETImageLoader::loaderForSuffix(QStringLiteral("abcdef")), four);

        // A weaker loader for "tiff" joins the list but the prefix loader of
        // higher priority stays preferred, so "tiff" gets no entry of its own.
        FakeLoader* weak = fake(QStringLiteral("WeakTiff"), 10);
        ETImageLoader::registerLoader(QStringLiteral("tiff"), weak);
        // From here on the two lookups name different loaders: the list holds the weak one,
        // registered for exactly this suffix, while the preferred one is still the "tif" loader,
        // 50 against 10.
        QCOMPARE(ETImageLoader::loadersForSuffix(QStringLiteral("TIFF")), QList<ETImageLoader*>({weak}));
        QCOMPARE(ETImageLoader::loaderForSuffix(QStringLiteral("tiff")), tif);
        QVERIFY(!ETImageLoader::hasLoaderForSuffix(QStringLiteral("tiff")));
    }

    // A new loader is compared with the first one in the list and nothing else: with an equal or
    // higher priority it goes to the front, otherwise to the end. The priorities 10, 20, 5, 20, 15
    // arrive in this order and end up as 20, 20, 10, 5, 15.
    void registrationOrderFollowsTheFirstLoader()
    {
        FakeLoader* a = fake(QStringLiteral("A"), 10);
        FakeLoader* b = fake(QStringLiteral("B"), 20);
        FakeLoader* c = fake(QStringLiteral("C"), 5);
        FakeLoader* d = fake(QStringLiteral("D"), 20);
        FakeLoader* e = fake(QStringLiteral("E"), 15);
        const QString suffix = QStringLiteral("ord");

        ETImageLoader::registerLoader(suffix, a);
        ETImageLoader::registerLoader(suffix, b);
        QCOMPARE(ETImageLoader::loadersForSuffix(suffix), QList<ETImageLoader*>({b, a}));
        QCOMPARE(ETImageLoader::loaderForSuffix(suffix), b);

        ETImageLoader::registerLoader(suffix, c);
        QCOMPARE(ETImageLoader::loadersForSuffix(suffix), QList<ETImageLoader*>({b, a, c}));
        QCOMPARE(ETImageLoader::loaderForSuffix(suffix), b);

        // Equal priority: in front, and preferred as the later one.
        ETImageLoader::registerLoader(suffix, d);
        QCOMPARE(ETImageLoader::loaderForSuffix(suffix), d);

        // Not sorted beyond the rule: a middle priority goes to the end.
        ETImageLoader::registerLoader(suffix, e);
        QCOMPARE(ETImageLoader::loadersForSuffix(suffix), QList<ETImageLoader*>({d, b, a, c, e}));
        QCOMPARE(ETImageLoader::loaderForSuffix(suffix), d);
    }

    void unregisteredSuffixCountsAsBroken()
    {
        const QString path = m_dir + QStringLiteral("/odd.qqq");
        QVERIFY(ZelkTest::writeFile(path, "not a picture"));
        QSignalSpy broken(ETSignalEmitter::instance(), &ETSignalEmitter::imageIsBroken);
        ZelkTest::MessageRecorder recorder;
        // The recorder and the spy have to exist before the load, since both catch just what
        // happens during their lifetime.
        QVERIFY(!ETImageLoader::loadImage(QFileInfo(path)));
        QVERIFY(recorder.warnings().contains(QStringLiteral("Image %1 is definitely broken.").arg(path)));
        QCOMPARE(broken.count(), 1);
        QCOMPARE(broken.at(0).at(0).toString(), path);
        // The special message is meant for PDF files and must not appear for other unknown
        // suffixes.
        QVERIFY(!recorder.contains(QStringLiteral("PDF")));
    }

    // The PDF message comes on top of the usual report, and the file still counts as broken. The
    // suffix in capitals shows that case does not matter here.
    void pdfFilesAreNamedInTheDebugOutput()
    {
        const QString path = m_dir + QStringLiteral("/letter.PDF");
        QVERIFY(ZelkTest::writeFile(path, "%PDF-1.4"));
        ZelkTest::MessageRecorder recorder;
        QVERIFY(!ETImageLoader::loadImage(QFileInfo(path)));
        QVERIFY(recorder.messages().contains(
            QStringLiteral("ETImageLoader::loadImage got a PDF File for loading. that is nonsense")));
        QVERIFY(recorder.warnings().contains(QStringLiteral("Image %1 is definitely broken.").arg(path)));
    }

    // A file that is absent gets a warning of its own and no broken signal, so a listener does not
    // mark a picture as damaged that has merely been removed.
    void missingFileIsNotReportedAsBroken()
    {
        const QString path = m_dir + QStringLiteral("/gone.png");
        QSignalSpy broken(ETSignalEmitter::instance(), &ETSignalEmitter::imageIsBroken);
        ZelkTest::MessageRecorder recorder;
        QVERIFY(!ETImageLoader::loadImage(QFileInfo(path)));
        QVERIFY(recorder.warnings().contains(QStringLiteral("File %1 does not exist.").arg(path)));
        QCOMPARE(broken.count(), 0);
    }

    // An empty name is the odd case: the pointer is set but the picture in it is null. A caller
    // that tests the pointer alone would go on with an empty picture.
    void emptyNameGivesANullPictureNotANullPointer()
    {
        ZelkTest::MessageRecorder recorder;
        const std::unique_ptr<QImage> image = ETImageLoader::loadImage(QFileInfo());
        QVERIFY(image);
        QVERIFY(image->isNull());
        QVERIFY(recorder.warnings().contains(QStringLiteral("ETImageLoader::loadImage(NULL, ...)")));
        QVERIFY(ETImageLoader::loadQImage(QFileInfo()).isNull());
    }

    void formatOverridesTheSuffix()
    {
        const QString path = writePicture(QStringLiteral("a.dat"), loaderFilled(7, 5, Qt::blue), "PNG");
        // "dat" has no loader, so the format given here is what selects one. The same file without
        // it fails below.
        const std::unique_ptr<QImage> image = ETImageLoader::loadImage(QFileInfo(path), QStringLiteral("png"));
        QVERIFY(image);
        QCOMPARE(image->size(), QSize(7, 5));
        ZelkTest::MessageRecorder recorder;
        QVERIFY(!ETImageLoader::loadImage(QFileInfo(path)));
    }

    void secondLoaderTakesOverWhenTheFirstFails()
    {
        FakeLoader* works = fake(QStringLiteral("WorkingLoader"), 20);
        FakeLoader* fails = fake(QStringLiteral("FailingLoader"), 30, false);
        // The working loader is registered first, yet the failing one goes to the front with 30
        // against 20. It is therefore asked first, which is what the test needs.
        ETImageLoader::registerLoader(QStringLiteral("two"), works);
        ETImageLoader::registerLoader(QStringLiteral("two"), fails);
        QCOMPARE(ETImageLoader::loadersForSuffix(QStringLiteral("two")), QList<ETImageLoader*>({fails, works}));

        const QString path = m_dir + QStringLiteral("/x.two");
        QVERIFY(ZelkTest::writeFile(path, "data"));
        ZelkTest::MessageRecorder recorder;
        const std::unique_ptr<QImage> image = ETImageLoader::loadImage(QFileInfo(path));
        QVERIFY(image);
        QCOMPARE(image->size(), QSize(4, 3));
        QCOMPARE(fails->lastPath, path);
        QVERIFY(recorder.warnings().contains(
            QStringLiteral("Imageloader FailingLoader fails to load %1, trying to use another one.").arg(path)));

        // A file that is gone stops the search after the first loader.
        const int worksBefore = works->calls;
        // After a failure the next loader is tried just as long as the file exists; with the file
        // gone the count of the working loader must not move.
        QVERIFY(!ETImageLoader::loadImage(QFileInfo(m_dir + QStringLiteral("/missing.two"))));
        QCOMPARE(works->calls, worksBefore);
    }

    void loadedSizeIsStoredInTheRecord_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("expectedOrientation");
        // The file is 30 x 40, upright. A stored size of 300 x 400 is upright too, so orientation
        // 6 survives; 400 x 300 lies across, so the orientation is set to 1. It is the shape that
        // is compared, not the size itself.
        QTest::newRow("agreeing keeps the orientation") << QSize(300, 400) << 6 << 6;
        QTest::newRow("disagreeing resets it") << QSize(400, 300) << 6 << 1;
    }
    void loadedSizeIsStoredInTheRecord()
    {
        QFETCH(QSize, stored);
        QFETCH(int, orientation);
        QFETCH(int, expectedOrientation);
        const QString path = writePicture(QStringLiteral("portrait.png"), loaderFilled(30, 40, Qt::gray), "PNG");
        ETMetaData record {QFileInfo(path)};
        record.rawSize(); // reads the file first
        // These values follow the first read on purpose; a read after them would put the values of
        // the file in their place.
        record.setValue(ETMetaData::Width, stored.width());
        record.setValue(ETMetaData::Height, stored.height());
        record.setValue(ETMetaData::Orientation, orientation);

        const QImage image = ETImageLoader::loadQImage(QFileInfo(path), QString(), &record);
        QCOMPARE(image.size(), QSize(30, 40));
        QCOMPARE(record.intValue(ETMetaData::Orientation), expectedOrientation);
        // The loaded size replaces the stored one in both rows, even where the orientation is
        // kept.
        QCOMPARE(record.rawSize(), QSize(30, 40));
    }

    void exifThumbnailIsPreferredOnce()
    {
        // A 320 x 240 red photo whose EXIF block carries a 160 x 120 blue thumbnail.
        Tiff tiff(false);
        const int ifd1 = tiff.addIfd();
        // EXIF keeps the thumbnail in the second directory of its TIFF block, so that directory is
        // linked behind the first one.
        tiff.setNext(0, ifd1);
        tiff.addThumbnail(ifd1, loaderEncoded(loaderFilled(160, 120, Qt::blue), "JPEG"));
        const QByteArray jpeg = loaderEncoded(loaderFilled(320, 240, Qt::red), "JPEG");
        const QString path = m_dir + QStringLiteral("/camera.jpg");
        // The first two bytes of a JPEG are its start marker, and the EXIF segment has to follow
        // them. The file is therefore split there and the segment put in between.
        QVERIFY(ZelkTest::writeFile(path, jpeg.left(2) + Jpeg().exif(tiff.build()).bytes() + jpeg.mid(2)));

        ETConfigMemory::instance()->setPreferExifThumbnail(true);
        ETMetaData record {QFileInfo(path)};
        // Both calls share one record, which is what makes the second differ: the embedded
        // thumbnail is handed out once per record, and after that the file itself is read.
        const QImage first = ETImageLoader::loadThumbImage(QFileInfo(path), QSize(200, 200), &record);
        const QImage second = ETImageLoader::loadThumbImage(QFileInfo(path), QSize(200, 200), &record);
        // Switched off before the checks, so a failure cannot leave the preference on for later
        // tests.
        ETConfigMemory::instance()->setPreferExifThumbnail(false);

        // The thumbnail comes back in its own size and is not enlarged to the 200 x 200 asked for.
        QCOMPARE(first.size(), QSize(160, 120));
        QVERIFY(qBlue(first.pixel(80, 60)) > 200);
        // The reduced-size read: both quotients are 1, so the height is fitted.
        QCOMPARE(second.size(), QSize(266, 200));
        QVERIFY(qRed(second.pixel(100, 75)) > 200);

        // Without the preference the file is decoded.
        ETMetaData other {QFileInfo(path)};
        // A fresh record still has its thumbnail to give, so the result shows that it is the
        // preference that decides.
        QCOMPARE(ETImageLoader::loadThumbImage(QFileInfo(path), QSize(200, 200), &other).size(), QSize(266, 200));
    }

    void portraitThumbnailTurnsTheRecord()
    {
        const QString path = writePicture(QStringLiteral("tall.png"), loaderFilled(200, 300, Qt::gray), "PNG");
        ETMetaData record {QFileInfo(path)};
        record.rawSize();
        record.setValue(ETMetaData::Width, 3000);
        record.setValue(ETMetaData::Height, 2000);
        record.setValue(ETMetaData::Orientation, 6);

        // The thumbnail is upright while the record says 3000 x 2000, so the record is turned to
        // match. Its sides are swapped to 2000 x 3000 and not replaced by those of the file, and
        // orientation 1 keeps the picture from being turned again.
        const QImage thumb = ETImageLoader::loadThumbImage(QFileInfo(path), QSize(100, 100), &record);
        QVERIFY(thumb.height() > thumb.width());
        QCOMPARE(record.intValue(ETMetaData::Orientation), 1);
        QCOMPARE(record.intValue(ETMetaData::Width), 2000);
        QCOMPARE(record.intValue(ETMetaData::Height), 3000);
    }

    // One name is asked for three times while files are added: first nothing is there, then an
    // XPM, then a JPEG as well. Each answer follows the current files, so neither the failure nor
    // the XPM may be remembered from the call before.
    void iconsFallBackToXpm()
    {
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ETPlatformIndependent::setResourceDir(resources));
        ETPlatformIndependent::instance()->setUseWriteableResourceDir(false);
        QVERIFY(QDir().mkpath(resources + QStringLiteral("/icons")));

        ZelkTest::MessageRecorder recorder;
        QVERIFY(ETImageLoader::icon(QStringLiteral("arrow")).isNull());
        const QString xpmPath = resources + QStringLiteral("/icons/arrow.xpm");
        QVERIFY(recorder.warnings().contains(
            QStringLiteral("ETImageLoader::loadIcon(arrow) failed to load icon. XPMFile=%1 could not be loaded. "
                           "XPMFile.exists()=no")
                .arg(xpmPath)));

        QVERIFY(loaderFilled(9, 9, Qt::yellow).convertToFormat(QImage::Format_Indexed8).save(xpmPath, "XPM"));
        QCOMPARE(ETImageLoader::icon(QStringLiteral("arrow")).size(), QSize(9, 9));

        QVERIFY(loaderFilled(16, 12, Qt::red).save(resources + QStringLiteral("/icons/arrow.jpg"), "JPEG"));
        // The XPM is still there, so this shows that it is the last resort and not the first
        // choice.
        QCOMPARE(ETImageLoader::icon(QStringLiteral("arrow")).size(), QSize(16, 12));

        // A name with a suffix and an absolute path of an existing file.
        QVERIFY(loaderFilled(5, 6, Qt::red).save(resources + QStringLiteral("/icons/dot.png"), "PNG"));
        QCOMPARE(ETImageLoader::icon(QStringLiteral("dot.png")).size(), QSize(5, 6));
        const QString absolute = writePicture(QStringLiteral("absolute.png"), loaderFilled(3, 2, Qt::red), "PNG");
        QCOMPARE(ETImageLoader::icon(absolute).size(), QSize(3, 2));
        // A suffix without any loader fails silently.
        recorder.clear();
        QVERIFY(ETImageLoader::icon(QStringLiteral("picture.gif")).isNull());
        QVERIFY(recorder.warnings().isEmpty());
    }

    void programPicturesByResourcePath()
    {
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("program-resources"));
        QVERIFY(ETPlatformIndependent::setResourceDir(resources));
        ETPlatformIndependent::instance()->setUseWriteableResourceDir(false);
        QVERIFY(QDir().mkpath(resources + QStringLiteral("/splashscreen")));
        QVERIFY(loaderFilled(30, 20, Qt::red).save(resources + QStringLiteral("/splashscreen/content.png"), "PNG"));
        // Stored as XPM while the lookup below asks for "logo.png": the fallback has to work for a
        // path that already carries a suffix.
        QVERIFY(loaderFilled(7, 7, Qt::red).convertToFormat(QImage::Format_Indexed8)
                    .save(resources + QStringLiteral("/splashscreen/logo.xpm"), "XPM"));

        ETImageLoader::installServices();
        const QPixmap splash = ETIconLookup::load(QStringLiteral("splashscreen/content.png"));
        const QPixmap logo = ETIconLookup::load(QStringLiteral("splashscreen/logo.png"));
        ZelkTest::MessageRecorder recorder;
        // Looked up after the recorder has been created, so that the last check can show that a
        // missing program picture gives no warning.
        const QPixmap missing = ETIconLookup::load(QStringLiteral("splashscreen/none.png"));
        // The hooks are global. They are removed before the checks, as
        // metadataRecordsDecodeThroughTheLoaders() starts from records that have no picture
        // loader.
        ETIconLookup::setLoader(nullptr);
        ETMetaData::setPictureLoader(nullptr);

        QCOMPARE(splash.size(), QSize(30, 20));
        QCOMPARE(logo.size(), QSize(7, 7));
        QVERIFY(missing.isNull());
        QVERIFY(recorder.warnings().isEmpty());
    }

    void saveFormatText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("expected");
        // Case does not matter, and a text that names no known format leaves the current one in
        // place. The current value differs from the expected one in the first four rows, so
        // returning it unchanged would fail there.
        QTest::newRow("JPEG") << "JPEG" << int(ETImageLoader::SavePNG) << int(ETImageLoader::SaveJPG);
        QTest::newRow("jpg") << "jpg" << int(ETImageLoader::SaveJ2K) << int(ETImageLoader::SaveJPG);
        QTest::newRow("J2K") << "J2K" << int(ETImageLoader::SaveJPG) << int(ETImageLoader::SaveJ2K);
        QTest::newRow("Png") << "Png" << int(ETImageLoader::SaveJPG) << int(ETImageLoader::SavePNG);
        QTest::newRow("gif keeps png") << "gif" << int(ETImageLoader::SavePNG) << int(ETImageLoader::SavePNG);
        QTest::newRow("gif keeps j2k") << "gif" << int(ETImageLoader::SaveJ2K) << int(ETImageLoader::SaveJ2K);
    }
    void saveFormatText()
    {
        QFETCH(QString, text);
        QFETCH(int, current);
        QFETCH(int, expected);
        const auto format = ETImageLoader::saveFormatFromText(text, ETImageLoader::SaveFormat(current));
        QCOMPARE(int(format), expected);
        // Indexed with the number of the format, so the order of the names has to match the order
        // of the enum values.
        const QStringList names {QStringLiteral("jpg"), QStringLiteral("j2k"), QStringLiteral("png")};
        QCOMPARE(ETImageLoader::saveFormatText(format), names.at(expected));
    }

    void savingWritesTheFormatOfTheCall()
    {
        ETImageLoader* loader = ETImageLoader::loaderForSuffix(QStringLiteral("jpg"));
        // Threads that save through the one loader at once keep their formats.
        const QList<int> runs {0, 1, 2, 3, 4, 5, 6, 7};
        // Odd runs write PNG and even runs JPEG through the same loader, so a format kept in the
        // loader could leak from one thread into another. The threads just return their result;
        // the checks are made afterwards in the test thread, where QVERIFY can end the test.
        const QList<bool> results = ZelkTest::mapConcurrently<bool>(runs, [&](int run) {
            const bool png = run % 2;
            const QString path = m_dir + QStringLiteral("/concurrent%1.out").arg(run);
            return loader->save(loaderFilled(40, 30, Qt::red), QFileInfo(path), 90,
                                png ? ETImageLoader::SavePNG : ETImageLoader::SaveJPG);
        });
        for (int run : runs) {
            QVERIFY(results.at(run));
            QImageReader reader(m_dir + QStringLiteral("/concurrent%1.out").arg(run));
            // The suffix "out" names no format, so the reader has to recognise it from the
            // contents of the file.
            QCOMPARE(reader.format(), run % 2 ? QByteArray("png") : QByteArray("jpeg"));
        }

        // Nobody here writes JPEG 2000: false, and nothing is left behind.
        const QString j2k = m_dir + QStringLiteral("/picture.j2k");
        QVERIFY(!loader->save(loaderFilled(4, 4, Qt::red), QFileInfo(j2k), 90, ETImageLoader::SaveJ2K));
        QVERIFY(!QFileInfo::exists(j2k));
        // The pattern also covers longer names, and hidden files are included, so a temporary file
        // left beside the target would be found.
        QCOMPARE(QDir(m_dir).entryList({QStringLiteral("*.j2k*")}, QDir::Files | QDir::Hidden), QStringList());
    }

    void svgDrawingIsStretchedOntoATransparentCanvas()
    {
        const QString path = m_dir + QStringLiteral("/half.svg");
        QVERIFY(ZelkTest::writeFile(path, "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' "
                                          "viewBox='0 0 100 100'><rect x='0' y='0' width='50' height='100' "
                                          "fill='#0000ff'/></svg>"));
        const std::unique_ptr<QImage> image = ETImageLoader::loadImage(QFileInfo(path));
        QVERIFY(image);
        // The drawing is 100 x 100, but the canvas is always 640 x 480 here and the shape is not
        // kept: widths grow by 6.4 and heights by 4.8.
        QCOMPARE(image->size(), QSize(640, 480));
        QVERIFY(image->hasAlphaChannel());
        // Stretched: the left half of the square covers 320 of 640 pixels.
        QCOMPARE(image->pixelColor(300, 470), QColor(0, 0, 255));
        QCOMPARE(qAlpha(image->pixel(340, 240)), 0);
        QCOMPARE(qAlpha(image->pixel(630, 10)), 0);

        const QString brokenSvg = m_dir + QStringLiteral("/broken.svg");
        QVERIFY(ZelkTest::writeFile(brokenSvg, "<svg"));
        ZelkTest::MessageRecorder recorder;
        QVERIFY(!ETImageLoader::loadImage(QFileInfo(brokenSvg)));
        QVERIFY(recorder.warnings().contains(QStringLiteral("Image %1 is definitely broken.").arg(brokenSvg)));
    }

    void truncatedJpegIsBroken()
    {
        const QByteArray jpeg = loaderEncoded(loaderFilled(64, 48, Qt::red), "JPEG");
        const QString path = m_dir + QStringLiteral("/cut.jpg");
        // The first 200 bytes still begin like a JPEG, so the loader for the suffix gets to work
        // and fails while decoding.
        QVERIFY(ZelkTest::writeFile(path, jpeg.left(200)));
        QSignalSpy broken(ETSignalEmitter::instance(), &ETSignalEmitter::imageIsBroken);
        ZelkTest::MessageRecorder recorder;
        QVERIFY(!ETImageLoader::loadImage(QFileInfo(path)));
        const QString failure = QStringLiteral("ETImageLoaderQt::load(%1) fails to load. error=").arg(path);
        const QStringList warnings = recorder.warnings();
        // Compares just the beginning of the line, because the text after "error=" comes from Qt
        // and is not fixed here.
        QVERIFY(std::any_of(warnings.cbegin(), warnings.cend(),
                            [&](const QString& line) { return line.startsWith(failure); }));
        QVERIFY(recorder.contains(QStringLiteral("ETImageLoaderQt::load() supported formats ")));
        QVERIFY(recorder.contains(QStringLiteral("jpeg,jpg")));
        QVERIFY(recorder.contains(QStringLiteral("[+ZKINFO+]")));
        QCOMPARE(broken.count(), 1);
        // The formats named are those whose files the picture lists show:
        // none the toolkit reads but the program leaves out (tif, webp, gif).
        const QString head = QStringLiteral("ETImageLoaderQt::load() supported formats ");
        const QStringList messages = recorder.messages();
        const auto line = std::find_if(messages.cbegin(), messages.cend(),
                                       [&](const QString& message) { return message.contains(head); });
        QVERIFY(line != messages.cend());
        // Takes the text after the fixed beginning up to the next blank and splits it at the
        // commas, so "jpeg,jpg" followed by a blank and more text gives the two names "jpeg" and
        // "jpg".
        const QStringList named =
            line->mid(line->indexOf(head) + head.size()).section(QLatin1Char(' '), 0, 0).split(QLatin1Char(','));
        const QStringList filters = ETImageLoader::fileFilters();
        for (const QString& format : named)
            QVERIFY2(filters.contains(QStringLiteral("*.") + format), qPrintable(format));
    }

    void metadataRecordsDecodeThroughTheLoaders()
    {
        // A PNG cut after its header: the reader tells the size, and the
        // record decodes the whole file for the alpha test. Through the
        // loaders that decode reports the file as broken.
        QImage alpha(6, 4, QImage::Format_ARGB32);
        // A format with an alpha channel is what makes the record look into the pixels at all; the
        // size alone could be had from the header.
        alpha.fill(Qt::transparent);
        const QString path = m_dir + QStringLiteral("/header-only.png");
        // Cuts off the closing IEND chunk, which is 12 bytes long, and the last four bytes of the
        // chunk before it. The header at the front stays whole, so the size can still be read.
        QVERIFY(ZelkTest::writeFile(path, loaderEncoded(alpha, "PNG").chopped(16)));
        QSignalSpy broken(ETSignalEmitter::instance(), &ETSignalEmitter::imageIsBroken);

        ETMetaData plain {QFileInfo(path)};
        QCOMPARE(plain.rawSize(), QSize(6, 4));
        // Without the installed loaders the record decodes the file by itself, and a failure there
        // is not announced. The size is the same either way; just the signal tells the two ways
        // apart.
        QCOMPARE(broken.count(), 0);

        ETImageLoader::installServices();
        // A second record is needed, since the first has already read the file and would not show
        // the way through the loaders.
        ETMetaData viaLoaders {QFileInfo(path)};
        QCOMPARE(viaLoaders.rawSize(), QSize(6, 4));
        ETMetaData::setPictureLoader(nullptr);
        ETIconLookup::setLoader(nullptr);
        QCOMPARE(broken.count(), 1);
        QCOMPARE(broken.at(0).at(0).toString(), path);
    }
};

ZELK_TEST_MAIN(TestImageLoader)
#include "tst_imageloader.moc"
