/*
 * Drives ETImage through fixture pictures and generated files and checks metadata, orientation,
 * print quality, damage detection, caching, reference counts, copying and order output. The setup
 * slot puts the catalogue resources and the loader services in place once, before the first test
 * slot runs. Helpers build print products of a given size and pictures whose metadata record is
 * overwritten, so quality and shape can be tested without a matching file. Slots that damage,
 * delete or copy into a folder work in temp folders and leave the fixtures alone. The image cache,
 * the item registry and the default for automatic correction belong to the whole process, which is
 * why ids, cache removal and the cleanup step matter.
 */
#include "../products/CatalogueTestSupport.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkTest.h"

#include "ETImage.h"
#include "ETImageCache.h"
#include "ETImageCacheLoadMode.h"
#include "ETImageLoader.h"
#include "ETItemRegistry.h"
#include "ETImageList.h"
#include "ETMetaData.h"
#include "ETPictureFileCheck.h"
#include "ETProduct.h"
#include "ETProductFotoBook.h"
#include "ETQualityTypeManager.h"
#include "ETSignalEmitter.h"

#include <QBuffer>
#include <QDomDocument>
#include <QFile>
#include <QSignalSpy>

#include <memory>
#include <thread>
#include <unistd.h>

namespace {

QString picture(const QString& name)
{
    return ZelkTest::fixture(QStringLiteral("model/pictures/") + name);
}

// A print product of the size in millimetres (default thresholds).
std::unique_ptr<ETProduct> printOf(int widthMm, int heightMm)
{
    // With dots_per_mm fixed at 10, the pixels needed are ten times the millimetres: a 150 x 100
    // mm print asks for 1500 x 1000 pixels.
    return std::make_unique<ETProduct>(
        7001, CatalogueTestSupport::element(QStringLiteral("<article id=\"4711\" name=\"Abzug\">"
                                                           "<size width=\"%1\" height=\"%2\" dots_per_mm=\"10\"/>"
                                                           "</article>")
                                                .arg(widthMm)
                                                .arg(heightMm)));
}

// A picture whose record claims the stored size and orientation.
std::unique_ptr<ETImage> imagePictureOfSize(const QSize& stored, int orientation = 1)
{
    // The pixels of dsc_2.jpg stay as they are; only the record is changed. The result therefore
    // suits questions answered from metadata, such as shape, quality and resolution, but not those
    // about the decoded picture. The id is 1000 for each picture made here.
    auto image = std::make_unique<ETImage>(QFileInfo(picture(QStringLiteral("dsc_2.jpg"))), 1000);
    image->metaData()->value(ETMetaData::Width); // loads the record first
    image->metaData()->setValue(ETMetaData::Width, stored.width());
    image->metaData()->setValue(ETMetaData::Height, stored.height());
    image->metaData()->setValue(ETMetaData::Orientation, orientation);
    return image;
}

// Argument 0 of imageDataChanged is the picture, argument 1 the size class. The list keeps the
// order of emission and any repeats, so comparing it checks order and count as well as the
// classes.
QList<int> sizeClassesOf(const QSignalSpy& spy)
{
    QList<int> classes;
    for (const QList<QVariant>& arguments : spy)
        classes << int(arguments.at(1).value<ETImageCacheSizeDescription>());
    return classes;
}

// Element names, attributes and texts of a tree, for comparing with a golden
// file regardless of attribute order.
QString canonical(const QDomElement& element, int depth = 0)
{
    // Each element becomes one line, indented by two spaces per level: <a y="2" x="1"/> at depth 1
    // gives "  a x=1 y=2". The space after the name is written even when there are no attributes,
    // so such a line ends in a space and the golden file has to contain it.
    QString text = QString(depth * 2, QLatin1Char(' ')) + element.tagName();
    const QDomNamedNodeMap attributes = element.attributes();
    QStringList pairs;
    for (int i = 0; i < attributes.count(); ++i)
        pairs << attributes.item(i).nodeName() + QLatin1Char('=') + attributes.item(i).nodeValue();
    // QDom promises no attribute order, so the name=value pairs are sorted to make the text the
    // same on each run.
    pairs.sort();
    text += QLatin1Char(' ') + pairs.join(QLatin1Char(' ')) + QLatin1Char('\n');
    // Only child elements are followed, in document order; a change in the order of elements is
    // therefore a difference, unlike one in the order of attributes.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        text += canonical(child, depth + 1);
    return text;
}

} // namespace

// Qt Test runs the private slots in the order of declaration, with initTestCase first. A slot
// ending in _data fills the table for the slot of the same name without that ending, which then
// runs once per row.
class TestImage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failed check in initTestCase keeps the test slots from running, so an absent catalogue
        // is reported once here and not as a series of odd failures later.
        QVERIFY(!CatalogueTestSupport::useCatalogueResources().isEmpty());
        ETImageLoader::installServices();
    }

    // Runs after each test function and each data row, even when a check has returned early.
    // Without it the default switched off in automaticCorrectionFlag would carry over to the
    // pictures of later slots.
    void cleanup() { ETImage::setDefaultUseABK(true); }

    void readsItsMetadata()
    {
        const QString dir = ZelkTest::fixture(QStringLiteral("images/camera/"));
        ETImage landscape{QFileInfo(dir + QStringLiteral("landscape.jpg"))};
        // Despite the name of the file, the expected size is taller than wide.
        QCOMPARE(landscape.size(), QSize(64, 96));
        QCOMPARE(landscape.dateTime(), QDateTime(QDate(2009, 6, 5), QTime(14, 3, 7)));
        QVERIFY(!landscape.isEditedByPhotoEditor());
        QCOMPARE(landscape.fileInfo().fileName(), QStringLiteral("landscape.jpg"));
        QCOMPARE(landscape.absoluteFilePath(), QFileInfo(dir + QStringLiteral("landscape.jpg")).absoluteFilePath());

        ETImage edited{QFileInfo(dir + QStringLiteral("edited.jpg"))};
        QVERIFY(edited.isEditedByPhotoEditor());
        QCOMPARE(edited.size(), QSize(72, 48));
    }

    void automaticCorrectionFlag()
    {
        // The flag of one picture and the default are separate: setUseABK changes the picture it
        // is called on, while setDefaultUseABK decides what a picture built afterwards starts
        // with.
        const QFileInfo file(ZelkTest::fixture(QStringLiteral("images/camera/landscape.jpg")));
        ETImage on(file);
        QVERIFY(on.useABK());
        on.setUseABK(false);
        QVERIFY(!on.useABK());
        ETImage::setDefaultUseABK(false);
        ETImage off(file);
        QVERIFY(!off.useABK());
        QVERIFY(!off.isBroken());
    }

    void runningIds()
    {
        // Pictures built without an id take the next number of a running count, so a and b have to
        // be built directly one after the other; another one in between would make the difference
        // 2. An id that is passed in is used as it is.
        const QFileInfo file(ZelkTest::fixture(QStringLiteral("images/camera/landscape.jpg")));
        ETImage a(file);
        ETImage b(file);
        ETImage given(file, 42);
        QCOMPARE(b.id(), a.id() + 1);
        QCOMPARE(given.id(), 42);
    }

    void imageDataChangedCarriesTheClass()
    {
        ETImage image{QFileInfo(ZelkTest::fixture(QStringLiteral("images/camera/portrait.jpg")))};
        QSignalSpy spy(&image, &ETImage::imageDataChanged);
        image.emitImageDataChanged(ETImageCacheSizeMidres);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<ETImage*>(), &image);
        QCOMPARE(spy.at(0).at(1).value<ETImageCacheSizeDescription>(), ETImageCacheSizeMidres);

        // Views connect queued.
        QObject receiver;
        // The queued call is delivered by the event loop, so received is still 0 right after the
        // emit and QTRY_COMPARE has to process events until it arrives. This path also needs the
        // argument types to be known to Qt's meta-type system, because the arguments are copied
        // into an event.
        int received = 0;
        connect(&image, &ETImage::imageDataChanged, &receiver,
                [&received](ETImage*, ETImageCacheSizeDescription size) { received = size; },
                Qt::QueuedConnection);
        image.emitImageDataChanged(ETImageCacheSizeFull);
        QTRY_COMPARE(received, int(ETImageCacheSizeFull));
    }

    // A picture cut short: on the window's thread a small file is judged
    // at once; a large one is read by a worker, counts as whole until then
    // and is announced as changed when found damaged. Another thread gets
    // the answer at once whatever the size.
    void damageOfALargeFileIsFoundOutByAWorker_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("onAnotherThread");
        QTest::addColumn<bool>("knownAtOnce");
        QTest::newRow("small") << qint64(64 * 1024) << false << true;
        // One byte past QuickFileBytes is enough for the file to count as large, so this row sits
        // right at the limit.
        QTest::newRow("large") << ETPictureFileCheck::QuickFileBytes + 1 << false << false;
        QTest::newRow("large, asked by another thread") << ETPictureFileCheck::QuickFileBytes + 1 << true << true;
    }
    void damageOfALargeFileIsFoundOutByAWorker()
    {
        QFETCH(qint64, size);
        QFETCH(bool, onAnotherThread);
        QFETCH(bool, knownAtOnce);
        // Its end marker gone, then zeros up to the size (a sparse file).
        const QString path = ZelkTest::makeTempDir(QStringLiteral("damaged")) + QStringLiteral("/gross.jpg");
        // The last two bytes of a JPEG file are its end marker.
        QVERIFY(ZelkTest::writeFile(path, ZelkTest::readFile(picture(QStringLiteral("dsc_2.jpg"))).chopped(2)));
        // truncate() can lengthen a file too, and the added part reads as zeros. On file systems
        // that support sparse files it takes no disk space, so even the large rows are cheap. The
        // call wants the path as bytes, hence encodeName.
        QVERIFY(::truncate(QFile::encodeName(path).constData(), size) == 0);
        ETImage image{QFileInfo(path)};
        // The spy has to be in place before the first question, because that question is what sets
        // the worker going and the announcement comes once.
        QSignalSpy changed(&image, &ETImage::imageDataChanged);
        bool answer = false;
        // join() returns only after the thread has ended, so the plain bool can be read afterwards
        // without a lock and the picture is never used by two test threads at once.
        if (onAnotherThread)
            std::thread([&image, &answer] { answer = image.isDamagedWithoutWaiting(); }).join();
        else
            answer = image.isDamagedWithoutWaiting();
        QCOMPARE(answer, knownAtOnce);
        if (!knownAtOnce) {
            // wait() runs the event loop for up to ten seconds, which lets the worker's result
            // reach this thread. The rows that know the answer at once skip this and do not look
            // at the signal.
            QVERIFY(changed.wait(10000));
            QCOMPARE(changed.count(), 1);
        }
        // By now the damage is known in all three rows, either from the first answer or from the
        // worker, so the question that does not wait must agree with the one that may.
        QVERIFY(image.isDamagedWithoutWaiting());
        QVERIFY(image.isDamaged());
    }

    // Many pictures checked at once: each gets its own answer, a damaged
    // one tells its frames once, a whole one not at all. The assistants'
    // quick look finds a file cut short at once but leaves the decode of
    // coded data damaged inside to the full check, whose answer it then
    // takes.
    void manyPicturesAreCheckedAtOnce()
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("checked"));
        // The whole picture is encoded once in memory and the damaged versions are made from the
        // same bytes, so the files differ in nothing but the damage.
        QByteArray whole;
        QBuffer buffer(&whole);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(ZelkPhotoGenerator::texture(QSize(320, 240), 128, 60).save(&buffer, "JPEG", 90));
        const QByteArray overwritten = ZelkPhotoGenerator::corruptedInTheMiddle(whole);
        QVERIFY(!overwritten.isEmpty());
        // Each pair holds the bytes of a file and whether it counts as damaged. Number 1 is
        // overwritten inside, number 2 stops after half its bytes. Whole files stand first and
        // last, so an answer given to the wrong picture would show up.
        const QList<QPair<QByteArray, bool>> files{
            {whole, false}, {overwritten, true}, {whole.left(whole.size() / 2), true}, {whole, false}};
        // The order of the declarations matters: locals are destroyed in reverse, so the spies go
        // before the pictures they watch. The unique_ptr keeps each picture at a fixed address
        // while the vector grows, which the plain pointers in pictures depend on.
        std::vector<std::unique_ptr<ETImage>> images;
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        QList<ETImage*> pictures;
        for (qsizetype i = 0; i < files.size(); ++i) {
            const QString path = folder + QStringLiteral("/bild_%1.jpg").arg(i);
            QVERIFY(ZelkTest::writeFile(path, files.at(i).first));
            images.push_back(std::make_unique<ETImage>(QFileInfo(path)));
            spies.push_back(std::make_unique<QSignalSpy>(images.back().get(), &ETImage::imageDataChanged));
            pictures << images.back().get();
        }
        // Asked before the full check: number 1 still passes as whole because its damage shows
        // only on decoding, while number 2 is recognised by its missing end.
        QCOMPARE(pictures.at(1)->isDamagedAsFarAsKnown(), false);
        QCOMPARE(pictures.at(2)->isDamagedAsFarAsKnown(), true);
        // The null entry has to be skipped, and picture 1, listed twice, must still announce its
        // damage once, as the count of 1 below demands. This slot runs no event loop before
        // counting, so an announcement left in a queue would fail the test.
        ETImage::checkDamage(pictures + QList<ETImage*>{nullptr, pictures.at(1)});
        for (qsizetype i = 0; i < files.size(); ++i) {
            const bool damaged = files.at(i).second;
            QCOMPARE(pictures.at(i)->isDamagedWithoutWaiting(), damaged);
            QCOMPARE(pictures.at(i)->isDamaged(), damaged);
            QCOMPARE(pictures.at(i)->isDamagedAsFarAsKnown(), damaged);
            QCOMPARE(spies.at(size_t(i))->count(), damaged ? 1 : 0);
        }
    }

    void sizeFollowsTheOrientation()
    {
        // Orientation 6 is a quarter turn, so width and height change places against the stored
        // pixels and the ratio is 3000 / 4000 = 0.75. In the checks below shape() is 1 for an
        // upright picture, 2 for a lying one and 4 for a square.
        ETImage turned{QFileInfo(picture(QStringLiteral("turned.jpg")))};
        QCOMPARE(turned.orientation(), 6);
        QCOMPARE(turned.size(), QSize(3000, 4000));
        QCOMPARE(turned.shape(), 1);
        QCOMPARE(turned.aspectRatio(), 0.75);
        QCOMPARE(imagePictureOfSize(QSize(300, 200))->shape(), 2);
        QCOMPARE(imagePictureOfSize(QSize(200, 200))->shape(), 4);
    }

    void rotate_data()
    {
        // The values are EXIF orientations. sequence lists the value expected after each turn, so
        // its length also sets the number of turns: four quarter turns from 1 lead back to 1.
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("clockwise");
        QTest::addColumn<QList<int>>("sequence");
        QTest::addRow("clockwise from 1") << 1 << true << QList<int>{6, 3, 8, 1};
        QTest::addRow("counter-clockwise from 1") << 1 << false << QList<int>{8, 3, 6, 1};
        QTest::addRow("-1 counts as upright") << -1 << true << QList<int>{6};
        // The mirrored orientations have no place in the cycle 1, 6, 3, 8. The first turn sets
        // them to 0, and a second turn leaves 0 as it is.
        QTest::addRow("mirrored 2") << 2 << true << QList<int>{0, 0};
        QTest::addRow("mirrored 4") << 4 << false << QList<int>{0};
        QTest::addRow("mirrored 5") << 5 << true << QList<int>{0};
        QTest::addRow("mirrored 7") << 7 << false << QList<int>{0};
    }

    void rotate()
    {
        QFETCH(int, start);
        QFETCH(bool, clockwise);
        QFETCH(QList<int>, sequence);
        ETImage image{QFileInfo(picture(QStringLiteral("dsc_2.jpg"))), 2000};
        image.orientation(); // the record is read before the value is set
        image.metaData()->setValue(ETMetaData::Orientation, start);
        // Created after the start value is set, so that only the turns are counted.
        QSignalSpy changed(&image, &ETAbstractItem::itemChanged);
        ETImageCache* cache = ETImageCache::instance();
        for (int i = 0; i < sequence.size(); ++i) {
            // The thumbnail is loaded again before each turn, since only a filled entry can prove
            // that rotate() throws it out. A thumbnail that stayed in the cache would be shown in
            // the old position.
            QVERIFY(!image.thumbnail(LOAD_NOW).isNull());
            QVERIFY(cache->contains(ETImageCacheKey(&image, 0, ETImageCacheSizeThumbnail)));
            image.rotate(clockwise);
            QCOMPARE(image.orientation(), sequence.at(i));
            QVERIFY(!cache->contains(ETImageCacheKey(&image, 0, ETImageCacheSizeThumbnail)));
            QCOMPARE(changed.count(), i + 1);
        }
        QCOMPARE(QFileInfo(picture(QStringLiteral("dsc_2.jpg"))).size(), QFileInfo(image.absoluteFilePath()).size());
    }

    void quality_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QSize>("formatMm");
        QTest::addColumn<int>("quality");
        // Compare the pixels with those needed: 150 x 100 mm needs 1500 x 1000, so 3000 x 2000 has
        // twice as many per side and gets 2. 1500 x 1000 mm needs 15000 x 10000, which leaves a
        // fifth and gives 1. In the last row 300 of 15000 is a fiftieth and gives 0. Portrait
        // pictures must get the same grade on the same format as landscape ones.
        QTest::addRow("landscape on 150 x 100") << QSize(3000, 2000) << QSize(150, 100) << 2;
        QTest::addRow("portrait on 150 x 100") << QSize(2000, 3000) << QSize(150, 100) << 2;
        QTest::addRow("landscape on 1500 x 1000") << QSize(3000, 2000) << QSize(1500, 1000) << 1;
        QTest::addRow("portrait on 1500 x 1000") << QSize(2000, 3000) << QSize(1500, 1000) << 1;
        QTest::addRow("bad") << QSize(300, 200) << QSize(1500, 1000) << 0;
    }

    void quality()
    {
        QFETCH(QSize, pixels);
        QFETCH(QSize, formatMm);
        QFETCH(int, quality);
        auto image = imagePictureOfSize(pixels);
        auto print = printOf(formatMm.width(), formatMm.height());
        QCOMPARE(image->quality(print.get()), quality);
        // The expected colour is looked up from the grade, so the test ties the two together
        // without fixing a particular colour.
        QCOMPARE(image->qualityColor(print.get()), ETQualityTypeManager::colorForQuality(quality));
    }

    void resolutionFactor()
    {
        auto image = imagePictureOfSize(QSize(1000, 1500));
        // 100 x 150 mm at 10 dots per millimetre needs 1000 x 1500 pixels.
        auto print = printOf(100, 150);
        QCOMPARE(image->resolutionFactor(print.get()), 1.0);
        QCOMPARE(image->resolutionLevel(print.get()), 4);
        // The smaller ratio counts: 1000 / 2000 is 0.5 but 1500 / 6000 is 0.25.
        QCOMPARE(image->resolutionFactorFor(QSize(2000, 6000)), 0.25);
        // A size of zero demands no pixels; the answer is the full factor 1.0, not a division by
        // zero.
        QCOMPARE(image->resolutionFactorFor(QSize(0, 0)), 1.0);
        QVERIFY(image->acceptsProduct(print.get()));
        QVERIFY(!image->acceptsProduct(nullptr));

        // A product that is no print product.
        ETProductFotoBook book(7002, CatalogueTestSupport::element(QStringLiteral(
                                         "<article id=\"5\" name=\"Buch\"><size width=\"10\" height=\"10\"/></article>")));
        // The product has a size too, so it is its kind that leads to the refusal. For a product
        // that is not accepted, factor and level are both 0.
        QVERIFY(!image->acceptsProduct(&book));
        QCOMPARE(image->resolutionFactor(&book), 0.0);
        QCOMPARE(image->resolutionLevel(&book), 0);
    }

    void sizeClassOfARequest_data()
    {
        // The longer side decides, whether it is the width or the height: up to 200 gives class 1,
        // up to 500 class 2, up to 1000 class 4 and anything above class 8. The rows stand on both
        // sides of each limit.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("sizeClass");
        QTest::addRow("200") << QSize(200, 10) << 1;
        QTest::addRow("201") << QSize(10, 201) << 2;
        QTest::addRow("500") << QSize(500, 500) << 2;
        QTest::addRow("501") << QSize(501, 20) << 4;
        QTest::addRow("1000") << QSize(30, 1000) << 4;
        QTest::addRow("1001") << QSize(1001, 1001) << 8;
    }

    void sizeClassOfARequest()
    {
        QFETCH(QSize, size);
        QFETCH(int, sizeClass);
        QCOMPARE(int(ETImage::sizeClassFor(size)), sizeClass);
        ETImage image{QFileInfo(picture(QStringLiteral("dsc_10.jpg"))), 3000 + sizeClass};
        const QImage result = image.imageForSize(size, LOAD_NOW, 0, nullptr);
        QVERIFY(!result.isNull());
        // The class follows the longer side, but the result has to fit both: a request for 200 x
        // 10 may return a picture at most 10 pixels high.
        QVERIFY(result.width() <= size.width() && result.height() <= size.height());
        const auto expected = ETImageCacheSizeDescription(sizeClass);
        QVERIFY(ETImageCache::instance()->contains(ETImageCacheKey(&image, 0, expected)));
        // A request may leave only its own class in the cache; an entry of another class would
        // mean that a second version was loaded and kept along the way.
        for (ETImageCacheSizeDescription other :
             {ETImageCacheSizeThumbnail, ETImageCacheSizeMidres, ETImageCacheSizeHires, ETImageCacheSizeFull}) {
            if (other != expected)
                QVERIFY(!ETImageCache::instance()->contains(ETImageCacheKey(&image, 0, other)));
        }
        // The cache outlives the picture, and rows with the same class reuse an id: 201 and 500
        // both get 3002. Entries left behind could make the next row pass without loading
        // anything.
        ETImageCache::instance()->removeImage(&image);
    }

    void fallbackOfABrokenFile()
    {
        ETImage broken{QFileInfo(picture(QStringLiteral("broken.jpg")))};
        // An output value: 32 when nothing could be loaded, 1 when the picture loads in full size.
        // It is not reset between the two pictures, so the 1 proves that it is written on success
        // too. A caller that does not need it may pass nullptr.
        int divisor = 0;
        QVERIFY(broken.fullImageWithFallback(&divisor, 0).isNull());
        QCOMPARE(divisor, 32);

        ETImage good{QFileInfo(picture(QStringLiteral("dsc_2.jpg")))};
        QVERIFY(!good.fullImageWithFallback(&divisor, 0).isNull());
        QCOMPARE(divisor, 1);
        QVERIFY(!good.fullImageWithFallback(nullptr, 0).isNull());
    }

    void brokenSignalReachesOnlyItsPicture()
    {
        ETImage broken{QFileInfo(picture(QStringLiteral("broken.jpg")))};
        ETImage other{QFileInfo(picture(QStringLiteral("dsc_2.jpg")))};
        QSignalSpy spy(&broken, &ETImage::imageIsBroken);
        QSignalSpy otherSpy(&other, &ETImage::imageIsBroken);
        // The emitter is shared and passes only a path, so each picture has to compare it with its
        // own before it marks itself as broken and sends imageIsBroken on.
        ETSignalEmitter::instance()->emitSignalImageIsBroken(broken.absoluteFilePath());
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), broken.absoluteFilePath());
        QVERIFY(broken.isBroken());
        // Looked at only after the first picture has had its signal, so the delivery has already
        // taken place by then.
        QCOMPARE(otherSpy.count(), 0);
        QVERIFY(!other.isBroken());
    }

    void orderDescription_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("dated");
        QTest::addColumn<QString>("backprint");
        // The back print is the name up to its last dot, cut to its last 15 characters, then a
        // space and the date as day, month and two-digit year. "Weihnachten_bei_Oma_2008" has 24
        // characters and loses the first 9; "Weihnachtsbaum" has 14 and stays whole. Without a
        // date the space remains at the end, and a dot in first place does not begin a suffix.
        QTest::addRow("dated") << "IMG_0815.JPG" << true << "BACKPRINT=IMG_0815 24.12.08";
        QTest::addRow("without date") << "IMG_0815.JPG" << false << "BACKPRINT=IMG_0815 ";
        QTest::addRow("last 15 characters")
            << "Weihnachten_bei_Oma_2008.jpg" << true << "BACKPRINT=en_bei_Oma_2008 24.12.08";
        QTest::addRow("no dot") << "Weihnachtsbaum" << true << "BACKPRINT=Weihnachtsbaum 24.12.08";
        QTest::addRow("dot first") << ".versteckt" << true << "BACKPRINT=.versteckt 24.12.08";
        QTest::addRow("last dot counts") << "a.b.jpg" << true << "BACKPRINT=a.b 24.12.08";
    }

    void orderDescription()
    {
        QFETCH(QString, description);
        QFETCH(bool, dated);
        QFETCH(QString, backprint);
        ETImage image{QFileInfo(picture(QStringLiteral("IMG_0815.JPG"))), 7};
        // Besides checking the date this reads the record, which has to happen before the date is
        // cleared below.
        QCOMPARE(image.dateTime().date(), QDate(2008, 12, 24));
        if (!dated)
            image.metaData()->setValue(ETMetaData::DateTime, QDateTime());
        image.setVisibleDescription(description);
        const QStringList lines = image.orderTxtLines();
        // The file name in the order is the id padded to eight digits, with the suffix in lower
        // case although the file ends in .JPG. ORGFILE keeps the full description; only the back
        // print is shortened.
        QCOMPARE(lines, QStringList({QStringLiteral("FILE=00000007.jpg"), QStringLiteral("ORGFILE=") + description,
                                     backprint}));
        QCOMPARE(image.orderFileLines(3), QStringList(QStringLiteral("FILE3=00000007.jpg")));
        QCOMPARE(image.htmlPreview(),
                 QStringList({"<a href=\"00000007.jpg\">", "<img src=\"00000007.jpg\" width=\"80\">", "</a>"}));
    }

    void orderPositionMatchesTheGoldenFile()
    {
        ETImage image{QFileInfo(picture(QStringLiteral("IMG_0815.JPG"))), 7};
        auto print = printOf(100, 150);
        QDomDocument doc;
        QDomElement order = doc.createElement(QStringLiteral("order"));
        doc.appendChild(order);
        image.writeOrderPosition(doc, order, 2, print.get(), 3, nullptr);
        QString golden = QString::fromUtf8(ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("model/orderposition.txt"))));
        // The absolute path of the picture folder differs between machines, so the golden file
        // holds a placeholder for it. picture() with an empty name gives the folder with its
        // closing slash, and absolutePath() then returns the folder itself and not its parent.
        golden.replace(QStringLiteral("@PICTURES@"), QFileInfo(picture(QString())).absolutePath());
        QCOMPARE(canonical(order), golden);
        // A single picture answers the item questions for itself: it contains just its own id and
        // lists just itself.
        QCOMPARE(image.containsItem(7), true);
        QCOMPARE(image.containsItem(8), false);
        QCOMPARE(image.images(), ETImageList({&image}));
    }

    void releasingTheLastReferenceOfADeletedSource()
    {
        const QString dir = ZelkTest::makeTempDir(QStringLiteral("references"));
        QVERIFY(QFile::copy(picture(QStringLiteral("dsc_2.jpg")), dir + QStringLiteral("/gone.jpg")));
        // Declared before the picture that points to it, so it is destroyed after it.
        ETImage master{QFileInfo(picture(QStringLiteral("dsc_10.jpg")))};
        ETImage image{QFileInfo(dir + QStringLiteral("/gone.jpg"))};
        image.setMasterImage(&master);
        // References of a picture count for its master as well: one of the master's own plus one
        // from image makes 2.
        master.addBookReferences(1);
        image.addBookReferences(1);
        QCOMPARE(master.bookReferences(), 2);
        // Puts an entry in the cache, so that its removal can be seen after the release.
        QVERIFY(!image.thumbnail(LOAD_NOW).isNull());
        QVERIFY(QFile::remove(dir + QStringLiteral("/gone.jpg")));

        QSignalSpy data(&image, &ETImage::imageDataChanged);
        QSignalSpy changed(&image, &ETAbstractItem::itemChanged);
        QSignalSpy masterChanged(&master, &ETAbstractItem::itemChanged);
        // The last reference goes while the file is missing. All four size classes are announced
        // in rising order, the cached thumbnail is dropped and itemChanged comes once. The master
        // gives up only this picture's share, 2 - 1 = 1, and the link to it stays.
        image.addBookReferences(-1);
        QCOMPARE(sizeClassesOf(data), QList<int>({1, 2, 4, 8}));
        QVERIFY(!ETImageCache::instance()->contains(ETImageCacheKey(&image, 0, ETImageCacheSizeThumbnail)));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(image.bookReferences(), 0);
        QCOMPARE(master.bookReferences(), 1);
        QCOMPARE(masterChanged.count(), 1);
        QCOMPARE(image.masterImage(), &master);
        // A picture without a master is its own master, so callers need no check for null.
        QCOMPARE(master.masterImage(), &master);
    }

    void releasingTheLastReferenceGoesBackToTheSource()
    {
        const QString project = ZelkTest::makeTempDir(QStringLiteral("project"));
        ETImage image{QFileInfo(picture(QStringLiteral("holiday.jpg")))};
        image.addBookReferences(1);
        QVERIFY(image.copyToFolder(QDir(project)));
        QCOMPARE(image.fileInfo().absolutePath(), QFileInfo(project).absoluteFilePath());
        QSignalSpy data(&image, &ETImage::imageDataChanged);
        // After the copy the picture points into the project folder. Releasing the last reference
        // returns it to the source, and since that file still exists no image data is announced as
        // changed, unlike in the slot above.
        image.addBookReferences(-1);
        QCOMPARE(image.absoluteFilePath(), QFileInfo(picture(QStringLiteral("holiday.jpg"))).absoluteFilePath());
        QCOMPARE(data.count(), 0);
    }

    void clearingReferencesWalksTheMasters()
    {
        ETImage top{QFileInfo(picture(QStringLiteral("dsc_2.jpg")))};
        ETImage middle{QFileInfo(picture(QStringLiteral("dsc_10.jpg")))};
        ETImage bottom{QFileInfo(picture(QStringLiteral("DSC_9.JPG")))};
        bottom.setMasterImage(&middle);
        middle.setMasterImage(&top);
        // The chain is bottom, middle, top. The two references are counted at each step, and
        // clearing takes them back at each step.
        bottom.addBookReferences(2);
        QCOMPARE(top.bookReferences(), 2);
        QSignalSpy topChanged(&top, &ETAbstractItem::itemChanged);
        bottom.clearBookReferences();
        QCOMPARE(bottom.bookReferences(), 0);
        QCOMPARE(middle.bookReferences(), 0);
        QCOMPARE(top.bookReferences(), 0);
        // One signal for the whole release, although two references went.
        QCOMPARE(topChanged.count(), 1);
        // masterImage() follows the chain to its end and returns top, not the direct master
        // middle.
        QCOMPARE(bottom.masterImage(), &top);

        // A picture that is its own master stops the walk.
        top.setMasterImage(&top);
        // The walk has to notice that the next master is the picture itself; otherwise it would
        // never end, or count the one reference more than once.
        top.addBookReferences(1);
        QCOMPARE(top.bookReferences(), 1);
        top.clearBookReferences();
        QCOMPARE(top.bookReferences(), 0);
        QCOMPARE(top.masterImage(), &top);
    }

    void copyToFolder()
    {
        const QString source = ZelkTest::makeTempDir(QStringLiteral("source"));
        const QString project = ZelkTest::makeTempDir(QStringLiteral("project"));
        QVERIFY(QFile::copy(picture(QStringLiteral("dsc_2.jpg")), source + QStringLiteral("/photo.jpg")));
        QVERIFY(ZelkTest::writeFile(project + QStringLiteral("/photo.jpg"), "taken"));

        // Taken from the registry and not built on the stack, because the lookups by path further
        // down must find this very object.
        ETImage* image = ETItemRegistry::instance()->imageForFile(QFileInfo(source + QStringLiteral("/photo.jpg")));
        QVERIFY(image);
        QVERIFY(image->copyToFolder(QDir(project)));
        // The name was taken: the copy has a free name, the old file stays.
        QCOMPARE(ZelkTest::readFile(project + QStringLiteral("/photo.jpg")), QByteArray("taken"));
        const QString copied = image->absoluteFilePath();
        QCOMPARE(QFileInfo(copied).absolutePath(), QFileInfo(project).absoluteFilePath());
        QVERIFY(copied != project + QStringLiteral("/photo.jpg"));
        QCOMPARE(ZelkTest::readFile(copied), ZelkTest::readFile(source + QStringLiteral("/photo.jpg")));
        // The copy must be write-protected for owner, group and others alike.
        QVERIFY(!(QFile::permissions(copied) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)));
        // After copying, both paths lead to the same picture, so opening the source again gives no
        // second object with its own references.
        QCOMPARE(ETItemRegistry::instance()->imageForPath(QFileInfo(copied)), image);
        QCOMPARE(ETItemRegistry::instance()->imageForPath(QFileInfo(source + QStringLiteral("/photo.jpg"))), image);
        QCOMPARE(image->sourceFile().absoluteFilePath(), QFileInfo(source + QStringLiteral("/photo.jpg")).absoluteFilePath());

        // Already in the folder: made read-only, nothing copied.
        const int files = QDir(project).entryList(QDir::Files).size();
        QVERIFY(image->copyToFolder(QDir(project)));
        QCOMPARE(QDir(project).entryList(QDir::Files).size(), files);
        QCOMPARE(image->absoluteFilePath(), copied);
    }

    void copyToFolderOfAMissingFile()
    {
        const QString project = ZelkTest::makeTempDir(QStringLiteral("project"));
        const QString path = ZelkTest::makeTempDir(QStringLiteral("gone")) + QStringLiteral("/lost.jpg");
        QVERIFY(QFile::copy(picture(QStringLiteral("dsc_2.jpg")), path));
        ETImage image{QFileInfo(path)};
        QVERIFY(QFile::remove(path));
        ZelkTest::MessageRecorder recorder;
        // A missing source is not treated as a failure: the call returns true, logs the message,
        // copies nothing and leaves the path alone. Callers cannot tell from the result whether a
        // copy exists.
        QVERIFY(image.copyToFolder(QDir(project)));
        QVERIFY(recorder.contains(QStringLiteral("Achtung: Datei %1 ist nicht vorhanden...").arg(QFileInfo(path).absoluteFilePath())));
        QVERIFY(QDir(project).entryList(QDir::Files).isEmpty());
        QCOMPARE(image.absoluteFilePath(), QFileInfo(path).absoluteFilePath());
    }

    void tagsThroughTheRecord()
    {
        ETImage image{QFileInfo(picture(QStringLiteral("dsc_2.jpg")))};
        image.setRating(4);
        image.setTitle(QStringLiteral("Strand"));
        image.setKeywords({QStringLiteral("Meer"), QStringLiteral("Sand")});
        // These fractions are exact in binary, so they would come back equal even from a narrower
        // number type.
        image.setSharpness(0.5);
        image.setExposure(0.25);
        image.setColorfulness(0.75);
        image.setAverageColor(QColor(10, 20, 30));
        QCOMPARE(image.rating(), 4);
        QCOMPARE(image.title(), QStringLiteral("Strand"));
        QCOMPARE(image.keywords(), QStringList({QStringLiteral("Meer"), QStringLiteral("Sand")}));
        QCOMPARE(image.sharpness(), 0.5);
        QCOMPARE(image.exposure(), 0.25);
        QCOMPARE(image.colorfulness(), 0.75);
        QCOMPARE(image.averageColor(), QColor(10, 20, 30));
        QCOMPARE(image.suffix(), QStringLiteral("jpg"));
        QVERIFY(image.isImage());
        // The one argument is used for both sides, so the result is a square.
        QCOMPARE(image.scaledImage(3).size(), QSize(3, 3));
    }
};

// The class with Q_OBJECT stands in a .cpp file, so its generated .moc has to be included after
// the class definition; without it the meta-object code is missing at link time.
ZELK_TEST_MAIN(TestImage)
#include "tst_image.moc"
