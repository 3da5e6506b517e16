/*
 * Checks how thumbnails are made: a chain of loaders is asked in order of falling priority until
 * one delivers an image, and a factory crops the result. ETThumbLoaderQt decodes at reduced size
 * and comes first, ETThumbLoaderDefault decodes the whole picture as the fallback. Tests that call
 * loadThumb() or loadThumbImage() go through the chain, while those that construct a loader test
 * it alone. The chain is shared static state, so the test that adds a loader has to run last.
 */
#include "ZelkTest.h"

#include "ETImageLoader.h"
#include "ETSignalEmitter.h"
#include "ETThumbLoader.h"
#include "ETThumbLoaderDefault.h"
#include "ETThumbLoaderQt.h"
#include "ETThumbnailFactory.h"

#include <QImageReader>

namespace {

QImage thumbFilled(int width, int height, const QColor& color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Records the requests that reach it; answers nothing.
class RecordingThumbLoader : public ETThumbLoader
{
public:
    explicit RecordingThumbLoader(int priority)
        : ETThumbLoader(priority)
    {
    }
    std::unique_ptr<QImage> load(const QFileInfo&, const QSize& size, ETMetaData*) override
    {
        requests.append(size);
        // A null result passes the request on to the next loader in the chain.
        return nullptr;
    }
    QList<QSize> requests;
};

} // namespace

class TestThumbLoader : public QObject
{
    Q_OBJECT

private:
    QString m_dir;
    QString m_photo; // 3000 x 2000 JPEG

    // Gives an empty path if saving fails. The format is stated, so the suffix does not decide it.
    QString save(const QString& name, const QImage& image, const char* format)
    {
        const QString path = m_dir + QLatin1Char('/') + name;
        return image.save(path, format) ? path : QString();
    }

private slots:
    void initTestCase()
    {
        m_dir = ZelkTest::makeTempDir(QStringLiteral("thumbs"));
        m_photo = save(QStringLiteral("photo.jpg"), thumbFilled(3000, 2000, QColor(30, 120, 200)), "JPEG");
        QVERIFY(!m_photo.isEmpty());
    }

    // The side with the larger whole-number quotient is fitted. 3000 x 2000 gives 15 and 10, so
    // the width becomes 200 and the height 2000 * 200 / 3000 = 133. For 250 x 240 both quotients
    // are 1, so the height is fitted and the width, 250 * 200 / 240 = 208, exceeds the request. A
    // side never shrinks below one pixel, and smaller pictures are not enlarged.
    void reducedSize_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("landscape") << QSize(3000, 2000) << QSize(200, 200) << QSize(200, 133);
        QTest::newRow("portrait") << QSize(2000, 3000) << QSize(200, 200) << QSize(133, 200);
        QTest::newRow("equal quotients fit the height") << QSize(250, 240) << QSize(200, 200) << QSize(208, 200);
        QTest::newRow("smaller stays") << QSize(120, 90) << QSize(200, 200) << QSize(120, 90);
        QTest::newRow("one side smaller") << QSize(150, 400) << QSize(200, 200) << QSize(75, 200);
        QTest::newRow("very wide keeps a pixel") << QSize(100000, 10) << QSize(200, 200) << QSize(200, 1);
    }
    void reducedSize()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, requested);
        QFETCH(QSize, expected);
        QCOMPARE(ETThumbLoaderQt::reducedSize(picture, requested), expected);
    }

    // The size of 2 holds only until higherPriorityLoadersGoFirst() has added its loader.
    void chainTriesReducedDecodingFirst()
    {
        const QList<ETThumbLoader*> chain = ETThumbLoader::loaders();
        QCOMPARE(chain.size(), 2);
        QCOMPARE(chain.at(0)->priority(), 250);
        QVERIFY(dynamic_cast<ETThumbLoaderQt*>(chain.at(0)));
        QCOMPARE(chain.at(1)->priority(), 0);
        QVERIFY(dynamic_cast<ETThumbLoaderDefault*>(chain.at(1)));
    }

    void jpegIsDecodedAtReducedSizeOnly()
    {
        // 3000 x 2000 pixels take 23 MB decoded: with a limit of 2 MB only a
        // reduced-size decode can succeed.
        const int limit = QImageReader::allocationLimit();
        // The limit is in megabytes and applies to the whole process. It is put back before the
        // first check, because a failing check leaves the function at once.
        QImageReader::setAllocationLimit(2);
        const QImage thumb = ETThumbLoader::loadThumbImage(QFileInfo(m_photo), QSize(200, 200), nullptr);
        ZelkTest::MessageRecorder recorder;
        // The counter-check: only if the full decode really fails under this limit does the
        // thumbnail prove a reduced-size decode.
        const bool fullDecodeFails = QImageReader(m_photo).read().isNull();
        QImageReader::setAllocationLimit(limit);

        QVERIFY(fullDecodeFails);
        QCOMPARE(thumb.size(), QSize(200, 133));
        // JPEG is lossy, so the blue of 200 is only checked roughly.
        QCOMPARE(thumb.pixelColor(100, 66).blue() > 150, true);
    }

    void upperCaseSuffixIsReadToo()
    {
        const QString path = m_dir + QStringLiteral("/SHOUT.JPG");
        QVERIFY(QFile::copy(m_photo, path));
        // The loader is called directly, so that the fallback cannot hide a suffix it refuses.
        ETThumbLoaderQt loader;
        const std::unique_ptr<QImage> thumb = loader.load(QFileInfo(path), QSize(300, 300), nullptr);
        QVERIFY(thumb);
        QCOMPARE(thumb->size(), QSize(300, 200));
    }

    void pngIsScaledByTheReader()
    {
        const QString path = save(QStringLiteral("square.png"), thumbFilled(250, 240, Qt::red), "PNG");
        const QImage thumb = ETThumbLoader::loadThumbImage(QFileInfo(path), QSize(200, 200), nullptr);
        // The width of 208 is the mark of reducedSize(); a plain fit into 200 x 200 would give 200
        // x 192.
        QCOMPARE(thumb.size(), QSize(208, 200));
    }

    void smallerPicturesKeepTheirSize()
    {
        const QString path = save(QStringLiteral("small.png"), thumbFilled(120, 90, Qt::red), "PNG");
        ETThumbLoaderQt reduced;
        ETThumbLoaderDefault whole;
        const std::unique_ptr<QImage> a = reduced.load(QFileInfo(path), QSize(200, 200), nullptr);
        const std::unique_ptr<QImage> b = whole.load(QFileInfo(path), QSize(200, 200), nullptr);
        QVERIFY(a && b);
        QCOMPARE(a->size(), QSize(120, 90));
        QCOMPARE(b->size(), QSize(120, 90));
    }

    void fullDecodeIsScaledDownSmoothly()
    {
        const QString path = save(QStringLiteral("large.png"), thumbFilled(400, 300, Qt::red), "PNG");
        // Called directly, since in the chain the reduced-size loader would answer first.
        ETThumbLoaderDefault whole;
        const std::unique_ptr<QImage> image = whole.load(QFileInfo(path), QSize(200, 200), nullptr);
        QVERIFY(image);
        QCOMPARE(image->size(), QSize(200, 150));
    }

    // Neither loader can read 500 equal bytes. The warning names the fallback, which shows that
    // the request got that far, and the picture is reported as broken once, not once per loader.
    void unreadableFileReachesTheFullDecode()
    {
        const QString path = m_dir + QStringLiteral("/noise.jpg");
        QVERIFY(ZelkTest::writeFile(path, QByteArray(500, 'x')));
        QSignalSpy broken(ETSignalEmitter::instance(), &ETSignalEmitter::imageIsBroken);
        ZelkTest::MessageRecorder recorder;
        QVERIFY(!ETThumbLoader::loadThumb(QFileInfo(path), QSize(200, 200), nullptr));
        QVERIFY(recorder.warnings().contains(
            QStringLiteral("ETThumbLoaderDefault::load(%1,200x200) has no largeImage").arg(path)));
        QCOMPARE(broken.count(), 1);
    }

    // One side of zero is enough to make a request empty, whichever side it is and through either
    // entry point.
    void emptyRequestGivesNothing()
    {
        ZelkTest::MessageRecorder recorder;
        QVERIFY(!ETThumbLoader::loadThumb(QFileInfo(m_photo), QSize(0, 200), nullptr));
        QVERIFY(ETImageLoader::loadThumbImage(QFileInfo(m_photo), QSize(200, 0), nullptr).isNull());
    }

    // Two pixels are cut from each end of the longer side: 120 becomes 116, and the other side
    // follows the picture's ratio, 116 * 2000 / 3000 = 77. Without a picture size the thumbnail's
    // own ratio gives the same result. A 4 x 4 thumbnail has nothing left.
    void cropToAspect_data()
    {
        QTest::addColumn<QSize>("thumbnail");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("landscape") << QSize(120, 80) << QSize(3000, 2000) << QSize(116, 77);
        QTest::newRow("portrait") << QSize(80, 120) << QSize(2000, 3000) << QSize(77, 116);
        QTest::newRow("square") << QSize(100, 100) << QSize(500, 500) << QSize(96, 96);
        QTest::newRow("unknown picture size") << QSize(120, 80) << QSize(0, 0) << QSize(116, 77);
        QTest::newRow("too small") << QSize(4, 4) << QSize(3000, 2000) << QSize();
    }
    void cropToAspect()
    {
        QFETCH(QSize, thumbnail);
        QFETCH(QSize, picture);
        QFETCH(QSize, expected);
        const QImage result = ETThumbnailFactory::instance()->cropToAspect(thumbFilled(thumbnail.width(),
                                                                                 thumbnail.height(), Qt::red),
                                                                          picture);
        // An invalid QSize is -1 x -1, but a null image reports 0 x 0, so the expected value is
        // translated.
        QCOMPARE(result.size(), expected.isValid() ? expected : QSize(0, 0));
        if (!expected.isValid())
            return;
        // The thumbnail goes in as RGB32, so the crop is a converted image. In ARGB32 an uncovered
        // corner could show up as something other than opaque red.
        QCOMPARE(result.format(), QImage::Format_ARGB32);
        // The thumbnail covers the whole crop: it is larger and centred.
        QCOMPARE(result.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(result.pixelColor(result.width() - 1, result.height() - 1), QColor(Qt::red));
    }

    void cropIsCentred()
    {
        // Left column blue, the rest red: the crop starts 2 pixels in.
        QImage thumb = thumbFilled(120, 80, Qt::red);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 2; ++x)
                thumb.setPixelColor(x, y, Qt::blue);
        // The crop is 116 x 77, so it starts at (120 - 116) / 2 = 2 and (80 - 77) / 2 = 1. The
        // single green pixel must land in the corner; a shift by one would show red or blue there.
        thumb.setPixelColor(2, 1, Qt::green);
        const QImage crop = ETThumbnailFactory::instance()->cropToAspect(thumb, QSize(3000, 2000));
        QCOMPARE(crop.pixelColor(0, 0), QColor(Qt::green));
    }

    // Last: the extra loader stays in the chain.
    void higherPriorityLoadersGoFirst()
    {
        // The chain keeps the pointer after this function returns, so the loader must be static.
        static RecordingThumbLoader first(300);
        ETThumbLoader::registerLoader(&first);
        QCOMPARE(ETThumbLoader::loaders().first(), &first);
        // The new loader is asked first but returns null, so the thumbnail still comes from the
        // loaders behind it.
        QCOMPARE(ETThumbLoader::loadThumbImage(QFileInfo(m_photo), QSize(200, 200), nullptr).size(),
                 QSize(200, 133));
        // It was asked exactly once, with the requested size unchanged.
        QCOMPARE(first.requests, QList<QSize>({QSize(200, 200)}));
    }
};

ZELK_TEST_MAIN(TestThumbLoader)
#include "tst_thumbloader.moc"
