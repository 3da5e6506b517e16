// A DVD slideshow in the order: its pictures prepared by prints jobs, each
// job listed once, the title picture (or the middle one) as the DVD's
// "FILE", the theme's style number and music, one order position of one
// DVD however often it was ordered; a slideshow without pictures makes no
// DVD job, and a catalogue without the DVD product makes the job fail.
#include "../products/ProductTestSupport.h"
#include "ETAPMBill.h"
#include "ETAPMBillPosition.h"
#include "ETDVDOptions.h"
#include "ETImage.h"
#include "ETImageDiskHandlingPool.h"
#include "ETImageDvDJob.h"
#include "ETItemDVD.h"
#include "ETOptimizeJobImages.h"
#include "ETOptimizer.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETProductRegistry.h"
#include "ZelkDeclaredParts.h"
#include "ZelkTest.h"

#include <QDir>

#include <memory>
#include <vector>

namespace {

// A slideshow of pictures named a.jpg, b.jpg, ..., each of its own colour.
struct ImageDvdJobShow
{
    // Files are numbered by letter, so i = 2 becomes c.jpg with hue 80. A hue has to stay below
    // 360, which allows up to nine pictures (40 * 8 = 320). The quarter turn handed to the show is
    // i % 4, which aShowInTheOrder() later finds again in the jobs.
    ImageDvdJobShow(const QString& folder, int count)
    {
        for (int i = 0; i < count; ++i) {
            QImage image(600, 400, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(40 * i, 200, 200));
            const QString path = folder + QStringLiteral("/%1.jpg").arg(QChar(u'a' + i));
            image.save(path, "JPG", 90);
            pictures.push_back(std::make_unique<ETImage>(QFileInfo(path)));
            dvd.addImage(pictures.back().get(), i % 4);
        }
        dvd.options()->setTheme(QStringLiteral("Chillout"));
        dvd.options()->setTitle(QStringLiteral("Urlaub"));
        dvd.options()->setImageDuration(7);
    }

    // Owns the pictures, while dvd is given plain pointers to them. Members are destroyed in
    // reverse order, so dvd, declared after this vector, goes first and does not outlive its
    // pictures.
    std::vector<std::unique_ptr<ETImage>> pictures;
    ETItemDVD dvd;
};

} // namespace

class TestImageDvdJob : public QObject
{
    Q_OBJECT

private:
    // One photo folder for the whole run. Shows built later write a.jpg, b.jpg and so on over the
    // earlier ones, with the same colour for the same letter.
    QString myPhotos;

private slots:
    void initTestCase()
    {
        QVERIFY(!ProductTestSupport::useResources(ZelkTest::fixture("orderprocessing/prints")).isEmpty());
        // The tests below order this product or call its methods without checking it again, so a
        // fixture lacking it has to stop the run here.
        QVERIFY(ETProductRegistry::instance()->imageDVDProduct());
        myPhotos = ZelkTest::makeTempDir(QStringLiteral("photos"));
    }

    // Qt Test runs this before each test and each data row, so prepared files of one row cannot
    // take names another row counts on. cleanup() puts the default folder back even when the test
    // failed.
    void init() { ETImageDiskHandlingPool::instance()->setDirectory(QDir(ZelkTest::makeTempDir(QStringLiteral("order")))); }
    void cleanup() { ETImageDiskHandlingPool::instance()->resetDirectory(); }

    // The title: the title picture's job when it is one of the show's,
    // else the one in the middle; each job listed once.
    void theTitleJob_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("titleIndex");
        QTest::addColumn<int>("expected");
        // Without a title the expected index is count / 2 in whole numbers: 4 gives 2, 3 gives 1,
        // 2 gives 1.
        QTest::newRow("four, no title") << 4 << -1 << 2;
        QTest::newRow("three, no title") << 3 << -1 << 1;
        QTest::newRow("two, no title") << 2 << -1 << 1;
        QTest::newRow("title among them") << 4 << 0 << 0;
        // Index 9 lies beyond the four jobs and stands for a title job that was not added to the
        // DVD job; the middle one is expected again.
        QTest::newRow("title elsewhere") << 4 << 9 << 2;
    }
    void theTitleJob()
    {
        QFETCH(int, count);
        QFETCH(int, titleIndex);
        QFETCH(int, expected);
        // Declared before the jobs, so the show is destroyed after everything that was given
        // pointers into it.
        ImageDvdJobShow show(myPhotos, count);
        std::vector<std::unique_ptr<ETOptimizeJobImages>> jobs;
        ETImageDvDJob job(&show.dvd);
        for (const auto& picture : show.pictures) {
            jobs.push_back(std::make_unique<ETOptimizeJobImages>(nullptr, picture.get()));
            job.addPictureJob(jobs.back().get());
        }
        // The first job is offered a second time and must not lengthen the list. With three
        // pictures a kept repeat would give four entries and move the middle from 1 to 2.
        job.addPictureJob(jobs.front().get());
        QCOMPARE(job.pictureJobs().size(), count);
        // Made of the first picture, yet it is not one of the added jobs. The title is therefore
        // matched by job and not by picture: matching by picture would answer index 0 where 2 is
        // expected.
        ETOptimizeJobImages stranger(nullptr, show.pictures.front().get());
        // For -1 no title job is set at all. The condition also keeps jobs.at() from being asked
        // for index 9, which would throw.
        if (titleIndex >= 0)
            job.setTitleJob(titleIndex < count ? jobs.at(size_t(titleIndex)).get() : &stranger);
        QCOMPARE(job.titleJob(), jobs.at(size_t(expected)).get());
    }

    // Four pictures ordered as a DVD twice over: one DVD, its pictures
    // prepared, its lines and its one position of quantity 1.
    void aShowInTheOrder()
    {
        ImageDvdJobShow show(myPhotos, 4);
        ETProductAbstract* dvdProduct = ETProductRegistry::instance()->imageDVDProduct();
        ETOrder order(7201);
        // Ordered twice, yet both the text and the position below must say quantity 1.
        QVERIFY(order.addItem(&show.dvd, dvdProduct, 2));
        std::unique_ptr<ETOptimizer> optimizer(ETOptimizer::create());
        optimizer->addOrder(&order);
        // Four prints jobs, then the DVD job (last: no log job).
        QCOMPARE(optimizer->jobs().size(), 5);
        auto* job = qobject_cast<ETImageDvDJob*>(optimizer->jobs().last());
        QVERIFY(job);
        // The prints jobs come in the order of the show, so job i has one entry that carries the
        // turn i % 4 given to picture i.
        for (int i = 0; i < 4; ++i) {
            auto* picture = qobject_cast<ETOptimizeJobImages*>(optimizer->jobs().at(i));
            QVERIFY(picture);
            QCOMPARE(picture->entries().size(), 1);
            QCOMPARE(picture->entries().first().quarterTurns, i % 4);
            QVERIFY(!picture->logFileJob());
        }
        // The run comes before the texts are compared, because the prepared names, paths and sizes
        // read below belong to the files it leaves behind.
        QVERIFY(optimizer->run());
        const QString text = job->toOrderTxt(nullptr, nullptr, nullptr);
        // The text ends with a line break, so the split yields one empty string at the end. It is
        // checked and taken off here, or the comparison of whole lists would fail.
        QStringList lines = text.split(QLatin1Char('\n'));
        QCOMPARE(lines.takeLast(), QString());
        const QStringList product = dvdProduct->orderTxtLines();
        QCOMPARE(lines.mid(0, product.size()), product);
        lines = lines.mid(product.size());
        // No title picture was set, so "FILE" names the middle job: 4 / 2 = 2, the third picture.
        auto* third = qobject_cast<ETOptimizeJobImages*>(optimizer->jobs().at(2));
        QStringList expected{"ALCONTENTID=ImageDVD", "OPTIMIZE=1", "QTY=1", "FILE=" + third->preparedFileName(),
                             "DVDSTYLE=9", "MFILE1=$CONTENT/01/KTRM4/chillout.mp3", "DVDTITLE=Urlaub"};
        // The text counts pictures from 1 and the job list from 0: job 0 gives IFILE1 followed by
        // DVDIMAGEDURATION1, job 3 gives IFILE4 and DVDIMAGEDURATION4. The 7 is the duration set
        // on the show.
        for (int i = 0; i < 4; ++i) {
            auto* picture = qobject_cast<ETOptimizeJobImages*>(optimizer->jobs().at(i));
            expected << QStringLiteral("IFILE%1=%2").arg(i + 1).arg(picture->preparedFileName())
                     << QStringLiteral("DVDIMAGEDURATION%1=7").arg(i + 1);
            QVERIFY(QFileInfo(picture->preparedFilePath()).size() > 0);
        }
        QCOMPARE(lines, expected);
        // The pictures' own lines are the DVD's: none besides.
        QCOMPARE(optimizer->imagesOrderTxt(), text);

        ETAPMBill bill(7201, ETOrderGroup::instance()->priceKey(), {});
        bill.addPosition(new ETAPMBillPosition(1, dvdProduct, 1, 0, 995, 1, 1));
        bill.prepareOrderRecords();
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("positions"));
        // The declaration is built from all jobs of the order, yet root may get just one child:
        // the four prints jobs add no positions of their own.
        optimizer->buildImagesXTCI(&order, doc, root, bill);
        const QList<QDomElement> positions = ZelkTest::childElements(root);
        QCOMPARE(positions.size(), 1);
        const QDomElement position = positions.first();
        QCOMPARE(position.attribute(QStringLiteral("quantity")), QStringLiteral("1"));
        QCOMPARE(position.attribute(QStringLiteral("pos")), QStringLiteral("0"));
        QCOMPARE(position.attribute(QStringLiteral("optimize")), QStringLiteral("0"));
        QCOMPARE(position.attribute(QStringLiteral("art_id")), QString::number(dvdProduct->articleNumber()));
        QVERIFY(position.hasAttribute(QStringLiteral("price")));
        const QList<QDomElement> parts = ZelkTest::childElements(position.firstChildElement(QStringLiteral("parts")));
        QStringList types;
        for (const QDomElement& part : parts)
            types << part.attribute(QStringLiteral("type"));
        // The order of the parts matters: first the title's file, then one "cdfile" for each of
        // the four pictures, and the music last.
        QCOMPARE(types, (QStringList{"file", "cdfile", "cdfile", "cdfile", "cdfile", "track"}));
        QCOMPARE(parts.at(0).attribute(QStringLiteral("filename")), third->preparedFilePath());
        QCOMPARE(parts.at(0).attribute(QStringLiteral("filesize")), QString::number(third->preparedFileSize()));
        // The title's file is part 0, so the picture parts take the numbers 1 to 4 and their index
        // in the list equals their order_part_id.
        for (int i = 1; i <= 4; ++i) {
            QCOMPARE(parts.at(i).attribute(QStringLiteral("duration")), QStringLiteral("7"));
            QCOMPARE(parts.at(i).attribute(QStringLiteral("order_part_id")), QString::number(i));
        }
        QCOMPARE(parts.at(5).attribute(QStringLiteral("filename")), QStringLiteral("$CONTENT/01/KTRM4/chillout.mp3"));
        const QDomElement printfun = position.firstChildElement(QStringLiteral("printfun"));
        QCOMPARE(printfun.attribute(QStringLiteral("title")), QStringLiteral("Urlaub"));
        QCOMPARE(printfun.attribute(QStringLiteral("style")), QStringLiteral("9"));
        QCOMPARE(printfun.attribute(QStringLiteral("content_id")), QStringLiteral("ImageDVD"));
    }

    // A picture shown twice is prepared once and listed once.
    void aPictureShownTwice()
    {
        // The slides are a, b and then a again: three slides, but two prints jobs and the DVD job,
        // hence three jobs in all. The title picture is b, whose job has index 1.
        ImageDvdJobShow show(myPhotos, 2);
        show.dvd.addImage(show.pictures.front().get(), 0);
        show.dvd.setTitlePicture(show.pictures.back().get());
        ETOrder order(7201);
        QVERIFY(order.addItem(&show.dvd, ETProductRegistry::instance()->imageDVDProduct(), 1));
        std::unique_ptr<ETOptimizer> optimizer(ETOptimizer::create());
        optimizer->addOrder(&order);
        QCOMPARE(optimizer->jobs().size(), 3);
        auto* job = qobject_cast<ETImageDvDJob*>(optimizer->jobs().last());
        QCOMPARE(job->pictureJobs().size(), 2);
        QCOMPARE(job->titleJob(), optimizer->jobs().at(1));
    }

    // A slideshow without a picture: no DVD job, the rest of the order stays.
    void aShowWithoutPictures()
    {
        ETItemDVD dvd;
        ETOrder order(7201);
        // The order itself accepts the empty show; it is the optimizer that leaves it out.
        QVERIFY(order.addItem(&dvd, ETProductRegistry::instance()->imageDVDProduct(), 1));
        std::unique_ptr<ETOptimizer> optimizer(ETOptimizer::create());
        // Has to be announced before addOrder(). Qt Test also fails the test when the announced
        // warning does not come.
        QTest::ignoreMessage(QtWarningMsg, "ETOptimizer::addOrder DVD ohne Bilder wird nicht bestellt");
        optimizer->addOrder(&order);
        QVERIFY(optimizer->jobs().isEmpty());
        // Running an optimizer without jobs counts as success, so an empty show does not make the
        // order fail.
        QVERIFY(optimizer->run());
    }

    void theThemesNumbers_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("number");
        QTest::newRow("Beach") << "Beach" << 2;
        QTest::newRow("Diashow") << "Diashow" << 4;
        QTest::newRow("Chillout") << "Chillout" << 9;
        QTest::newRow("Wedding") << "Wedding" << 10;
        // A theme name that is not known yields 0 rather than an error.
        QTest::newRow("unknown") << "Disco" << 0;
    }
    void theThemesNumbers()
    {
        QFETCH(QString, theme);
        QFETCH(int, number);
        QCOMPARE(ETItemDVD::themeNumberOf(theme), number);
    }
};

ZELK_TEST_MAIN(TestImageDvdJob)
#include "tst_imagedvdjob.moc"
