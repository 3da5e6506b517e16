// A calendar whose pages the lab prints as whole pictures: each page drawn
// into a JPEG at print resolution (halved while a side exceeds 6000
// pixels), the page files numbered in page order whatever the number of
// encoders, the print contents each page uses, and a page that cannot be
// saved, after which the later pages move up.
#include "../model/DocumentTestSupport.h"
#include "ETAPMBill.h"
#include "ETApplicationConfig.h"
#include "ETImage.h"
#include "ETImageDiskHandlingPool.h"
#include "ETItemPrintFun.h"
#include "ETOptimizeJobCombined.h"
#include "ETOrderGroup.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunPage.h"
#include "ETProductRegistry.h"
#include "ETTemplate.h"
#include "ETTemplateFrame.h"
#include "ZelkDeclaredParts.h"
#include "ZelkTest.h"

#include <QDir>
#include <QDomDocument>
#include <QImageReader>

#include <memory>
#include <vector>

using namespace DocumentTestSupport;

namespace {

// The colour a test paints a page with: by its index.
QColor optimizeJobCombinedColour(ETPhotoFunPage* page)
{
    // Index modulo six, so index 7 gives 7 % 6 = 1, green. Pages with neighbouring indexes get
    // different colours, which is what lets a test see that two page files were swapped.
    static const QList<QColor> colours = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
    return colours.at(page->index() % colours.size());
}

// Stands in for the page's own drawing: init() installs it as the job's page renderer, and the job
// hands it an image already made at the page's pixel size. Returning false tells the job that the
// page could not be drawn, the same signal the "drawing fails" row gives.
bool optimizeJobCombinedPaint(QImage* image, ETPhotoFunPage* page, int flags)
{
    // A job that passes other flags gets a failed page instead of a painted one, so step() returns
    // false and the tests using this renderer fail.
    if (flags != ETOptimizeJobCombined::PageRenderFlags)
        return false;
    image->fill(optimizeJobCombinedColour(page));
    return true;
}

// JPEG is lossy, so each channel may be off by up to 24: red 231 still passes for 255, 230 does
// not. The six test colours differ from one another by 255 in at least one channel, so the
// tolerance cannot confuse two of them. Alpha is not compared.
bool optimizeJobCombinedNear(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 24 && std::abs(qGreen(a) - qGreen(b)) <= 24
        && std::abs(qBlue(a) - qBlue(b)) <= 24;
}

// The colour in the middle of a JPEG file.
QRgb optimizeJobCombinedMiddle(const QString& path)
{
    const QImage image(path);
    // An unreadable file gives 0, which is black. Each test colour has a channel at 255, so
    // comparing the result with a page's colour then fails instead of crashing on a null image.
    return image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2);
}

// A wall calendar cut to its first pages.
struct OptimizeJobCombinedCalendar
{
    // Pages are cut from the end, so the ones that stay keep their positions. The item is made
    // after that, when the calendar already has its final pages.
    explicit OptimizeJobCombinedCalendar(int pages) : calendar(document(112))
    {
        ETPhotoFunPageListModel* list = calendar->pageListModel();
        // A removed page is handed to the caller.
        while (list->count() > pages) {
            // The pointer takes the page before removePage() and deletes it at the end of the loop
            // pass, when the list has let go of it.
            std::unique_ptr<ETPhotoFunPage> last(list->page(list->count() - 1));
            list->removePage(list->count() - 1);
        }
        item.reset(qobject_cast<ETItemPrintFun*>(calendar->createItem()));
    }
    // Gives the page one more template. Price class 21, the prefix and the file name make up the
    // path the tests expect: "monat.pdf" becomes $CONTENT/21/kalender/monat.pdf. The fixture keeps
    // ownership; the returned pointer is for changing the template afterwards, as the picture
    // background test does.
    ETTemplate* addContent(ETPhotoFunPage* page, const QString& file, uint pageTypes, int backgroundType)
    {
        templates.push_back(std::make_unique<ETTemplate>());
        // The vector holds pointers, so this address stays valid when a later call makes the
        // vector grow.
        ETTemplate* tmpl = templates.back().get();
        tmpl->setName(file);
        tmpl->setFileName(file);
        tmpl->setPdfName(file);
        tmpl->fileParts().setImagePathPrefix(QStringLiteral("kalender"));
        tmpl->setPriceClass(ETPriceClass(QStringLiteral("21")));
        tmpl->setPageTypeMask(pageTypes);
        tmpl->setBackgroundType(backgroundType);
        // A further template of another kind does not push the first one out: the print contents
        // test gives one page three templates and still expects the first in the output.
        page->background()->setTemplate(tmpl);
        return tmpl;
    }

    // Declared first so that it is destroyed last: members go in reverse order, the item, then the
    // calendar, then the templates that the calendar's pages point to.
    std::vector<std::unique_ptr<ETTemplate>> templates;
    std::unique_ptr<ETPhotoFunModel> calendar;
    std::unique_ptr<ETItemPrintFun> item;
};

} // namespace

// Checks the job through what it leaves behind: the files in the order folder, the order.txt lines
// and the XML parts. The renderer, the saver, the encoder count, the print resolution and the
// pool's directory are shared by the whole process, so init() sets what the tests have in common
// and cleanup() puts everything back. A test that changes another such setting needs its reset in
// cleanup() too.
class TestOptimizeJobCombined : public QObject
{
    Q_OBJECT

private:
    // The folder the job writes to, new for each test and data row. It has to be the same folder
    // the disk handling pool was given, or orderFiles() looks in the wrong place.
    QString myOrder;

    // Hidden files are listed too, so a leftover whose name starts with a dot is counted. The name
    // order makes the list comparable with the produced files in page order.
    QStringList orderFiles() const { return QDir(myOrder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

private slots:
    void initTestCase()
    {
        // The calendars are built from these products. When this check fails, Qt Test runs none of
        // the test functions.
        QVERIFY(!ProductTestSupport::useResources(ZelkTest::fixture("orderprocessing/products")).isEmpty());
    }

    void init()
    {
        myOrder = ZelkTest::makeTempDir(QStringLiteral("order"));
        ETImageDiskHandlingPool::instance()->setDirectory(QDir(myOrder));
        // Painting a flat colour replaces the scene, so a test can tell from one pixel which page
        // a file shows.
        ETOptimizeJobCombined::setPageRenderer(optimizeJobCombinedPaint);
    }

    // Runs after a failed check as well, which a reset at the end of a test function would not.
    // The empty renderer brings back drawing by the page's scene, and 300 is the resolution that
    // tests without a setting of their own count on.
    void cleanup()
    {
        ETOptimizeJobCombined::setPageRenderer({});
        ETOptimizeJobCombined::setPageSaver({});
        ETOptimizeJobCombined::setEncoderCount(0);
        ETApplicationConfig::instance()->setPrintResolution(300);
        ETImageDiskHandlingPool::instance()->resetDirectory();
    }

    void pagePixelSize_data()
    {
        QTest::addColumn<QSize>("tenths");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("pixels");
        // Sizes are in tenths of a millimetre: 3000 is 300 mm, and 300 / 25.4 * 300 = 3543.3,
        // rounded to 3543.
        QTest::newRow("300 dpi") << QSize(3000, 2000) << 300 << QSize(3543, 2362);
        // Rounding comes before halving: 300 mm at 600 dpi is 7086.6, rounded to 7087, and half of
        // that is 3543.5, rounded to 3544. Halving the unrounded value would give 3543.
        QTest::newRow("600 dpi, halved once") << QSize(3000, 2000) << 600 << QSize(3544, 2362);
        // Each halving rounds again and takes both sides along, though the short one is below the
        // limit from the start: 28346, 14173, 7087, 3544 and 4724, 2362, 1181, 591.
        QTest::newRow("halved three times") << QSize(6000, 1000) << 1200 << QSize(3544, 591);
    }
    void pagePixelSize()
    {
        QFETCH(QSize, tenths);
        QFETCH(int, dpi);
        QFETCH(QSize, pixels);
        QCOMPARE(ETOptimizeJobCombined::pagePixelSize(tenths, dpi), pixels);
    }

    // The page files hold the pages' pixels at the page's print size, are
    // named in page order and are declared as FILE, FILE2, FILE3 and as
    // "file" parts on the pages 1 to 3 with ids from 0; the print
    // resolution is the configured one, whatever the product.
    void threePagesThreeFiles_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("300 dpi") << 300;
        QTest::newRow("600 dpi") << 600;
    }
    void threePagesThreeFiles()
    {
        QFETCH(int, dpi);
        ETApplicationConfig::instance()->setPrintResolution(dpi);
        OptimizeJobCombinedCalendar fixture(3);
        ETOptimizeJobCombined job(fixture.item.get());
        // The job's own page order is the yardstick: file i is compared with page i of this list.
        const ETPhotoFunPageList pages = job.orderPages();
        QCOMPARE(pages.size(), 3);
        QVERIFY(job.step());
        const QList<QFileInfo> files = job.producedFiles();
        QCOMPARE(files.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // The reader finds format and size from the file's contents without decoding the whole
            // picture, so a file that merely has a .jpg name would not pass.
            QImageReader reader(files.at(i).absoluteFilePath());
            QCOMPARE(reader.format(), QByteArray("jpeg"));
            QCOMPARE(reader.size(), ETOptimizeJobCombined::pagePixelSize(pages.at(i)->fullSize(), dpi));
            QVERIFY(optimizeJobCombinedNear(optimizeJobCombinedMiddle(files.at(i).absoluteFilePath()),
                                            optimizeJobCombinedColour(pages.at(i)).rgb()));
        }
        // Counts what is really in the folder, so temporary files left beside the three pages are
        // noticed.
        QCOMPARE(orderFiles().size(), 3);

        const QStringList lines = job.toOrderTxt(nullptr, nullptr, nullptr).split(QLatin1Char('\n'));
        // Comparing the filtered list as a whole checks the order of the lines as well, and that
        // there is no fourth one. The first key has no number.
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^FILE"))),
                 (QStringList{QStringLiteral("FILE=") + files.at(0).fileName(),
                              QStringLiteral("FILE2=") + files.at(1).fileName(),
                              QStringLiteral("FILE3=") + files.at(2).fileName()}));
        QVERIFY(!lines.filter(QStringLiteral("ALMAXPAGE")).size());

        QDomDocument doc;
        QDomElement position = doc.createElement(QStringLiteral("orderposition"));
        ETAPMBill noBill;
        // An arbitrary start other than 0. The page files take the ids 0 to 2 and the counter is
        // still 17 afterwards, so this job neither reads its ids from the caller's counter nor
        // moves it.
        int partCounter = 17;
        job.buildXTCI(doc, position, &partCounter, noBill);
        QCOMPARE(partCounter, 17);
        const QList<QDomElement> top = ZelkTest::childElements(position);
        QCOMPARE(top.size(), 2);
        QCOMPARE(top.at(0).tagName(), QStringLiteral("parts"));
        QCOMPARE(top.at(1).tagName(), QStringLiteral("printfun"));
        QCOMPARE(top.at(1).attribute(QStringLiteral("montage")), QStringLiteral("0"));
        QVERIFY(!top.at(1).hasAttribute(QStringLiteral("max_page")));
        const QList<QDomElement> parts = ZelkTest::childElements(top.at(0));
        QCOMPARE(parts.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(parts.at(i).attribute(QStringLiteral("type")), QStringLiteral("file"));
            // Ids count from 0 but pages from 1: the third file has id 2 and page 3.
            QCOMPARE(parts.at(i).attribute(QStringLiteral("order_part_id")), QString::number(i));
            QCOMPARE(parts.at(i).attribute(QStringLiteral("position_page")), QString::number(i + 1));
            QVERIFY(!parts.at(i).hasAttribute(QStringLiteral("position_z")));
            // The XML carries the full path, while the FILE lines of order.txt carry the bare
            // name.
            QCOMPARE(parts.at(i).attribute(QStringLiteral("filename")), files.at(i).absoluteFilePath());
            QCOMPARE(parts.at(i).attribute(QStringLiteral("filesize")),
                     QString::number(QFileInfo(files.at(i).absoluteFilePath()).size()));
        }
    }

    // The page's own scene draws it: a page whose picture is red gives a
    // red file.
    void theSceneDrawsThePage()
    {
        // Takes back the renderer that init() set, so the page is drawn by its scene.
        ETOptimizeJobCombined::setPageRenderer({});
        QImage picture(600, 400, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString path = ZelkTest::makeTempDir(QStringLiteral("photos")) + QStringLiteral("/rot.jpg");
        QVERIFY(picture.save(path, "JPG", 95));
        // Declared before the fixture and so destroyed after it, because the page's area keeps
        // pointing to this image.
        ETImage photo{QFileInfo(path)};
        OptimizeJobCombinedCalendar fixture(1);
        ETPhotoFunPage* page = fixture.calendar->pageListModel()->page(0);
        // The area covers the page from its corner to its full size, so the middle of the file
        // lies in the picture. With a single colour it does not matter how the picture is cropped
        // to fit.
        auto* area = new ETPhotoFunImage(page, QRect(QPoint(0, 0), page->fullSize()), 0, 1);
        page->addArea(area, false);
        area->setAndFitImage(&photo);
        ETOptimizeJobCombined job(fixture.item.get());
        QVERIFY(job.step());
        QCOMPARE(job.producedFiles().size(), 1);
        const QString file = job.producedFiles().first().absoluteFilePath();
        QCOMPARE(QImageReader(file).size(), ETOptimizeJobCombined::pagePixelSize(page->fullSize(), 300));
        QVERIFY2(optimizeJobCombinedNear(optimizeJobCombinedMiddle(file), qRgb(255, 0, 0)),
                 qPrintable(QColor(optimizeJobCombinedMiddle(file)).name()));
    }

    // A page that cannot be saved is named in the warning, left out, and
    // the later pages move up; the job fails.
    // A page whose picture cannot be written, or cannot be drawn, is left
    // out (no white page, no half-written file); the later pages move up.
    void aPageThatCannotBeSaved_data()
    {
        QTest::addColumn<bool>("drawingFails");
        QTest::addColumn<QString>("warning");
        QTest::newRow("saving fails") << false
                                      << QStringLiteral("^ETOptimizeJobCombined::prepareHeavyStuff Konnte kein JPEG für "
                                                        "Seite %1 mit Namen .*I.*\\.jpg erstellen\\.$");
        QTest::newRow("drawing fails") << true
                                       << QStringLiteral("^ETOptimizeJobCombined::prepareHeavyStuff Seite %1 konnte "
                                                         "nicht gezeichnet werden\\.$");
    }
    void aPageThatCannotBeSaved()
    {
        QFETCH(bool, drawingFails);
        QFETCH(QString, warning);
        OptimizeJobCombinedCalendar fixture(3);
        ETOptimizeJobCombined job(fixture.item.get());
        const ETPhotoFunPageList pages = job.orderPages();
        // The middle page fails, so there is a page before it that must stay and one after it that
        // must move up.
        ETPhotoFunPage* failingPage = pages.at(1);
        const QRgb failing = optimizeJobCombinedColour(failingPage).rgb();
        if (drawingFails) {
            ETOptimizeJobCombined::setPageRenderer([failingPage](QImage* image, ETPhotoFunPage* page, int flags) {
                return page != failingPage && optimizeJobCombinedPaint(image, page, flags);
            });
        } else {
            // Half a file is written before the save fails.
            ETOptimizeJobCombined::setPageSaver([failing](const QImage& image, const QString& path) {
                // The saver is given no page, so it knows the failing one by its colour. The
                // comparison can be exact because the image has not been through JPEG yet.
                if (image.pixel(0, 0) == failing) {
                    ZelkTest::writeFile(path, "\xff\xd8\xff");
                    return false;
                }
                return image.save(path, "JPG", 75);
            });
        }
        // Must be announced before step(). If the warning does not come, Qt Test fails the test.
        // The placeholder %1 takes the page's index.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning.arg(failingPage->index())));
        QVERIFY(!job.step());
        // The job has failed, yet the pages that worked are still listed: the first page's file
        // and, in second place, the third page's.
        const QList<QFileInfo> files = job.producedFiles();
        QCOMPARE(files.size(), 2);
        QVERIFY(optimizeJobCombinedNear(optimizeJobCombinedMiddle(files.at(1).absoluteFilePath()),
                                        optimizeJobCombinedColour(pages.at(2)).rgb()));
        const QString text = job.toOrderTxt(nullptr, nullptr, nullptr);
        QVERIFY(text.contains(QStringLiteral("FILE2=") + files.at(1).fileName()));
        QVERIFY(!text.contains(QStringLiteral("FILE3=")));
        // Nothing but the two pages is left in the order folder.
        QCOMPARE(orderFiles(), QStringList({files.at(0).fileName(), files.at(1).fileName()}));
    }

    // One encoder or eight: the same files under the same names.
    void encodersSideBySide()
    {
        QMap<QString, QRgb> byName[2];
        const int counts[2] = {1, 8};
        for (int run = 0; run < 2; ++run) {
            // Each run gets an empty folder, so files of the first run can neither be found by the
            // second nor influence its names.
            myOrder = ZelkTest::makeTempDir(QStringLiteral("order"));
            ETImageDiskHandlingPool::instance()->setDirectory(QDir(myOrder));
            ETOptimizeJobCombined::setEncoderCount(counts[run]);
            // Six pages for six colours, and fewer pages than the eight encoders of the second
            // run.
            OptimizeJobCombinedCalendar fixture(6);
            ETOptimizeJobCombined job(fixture.item.get());
            QVERIFY(job.step());
            QCOMPARE(job.producedFiles().size(), 6);
            for (const QFileInfo& file : job.producedFiles())
                byName[run].insert(file.fileName(), optimizeJobCombinedMiddle(file.absoluteFilePath()));
        }
        // A map's keys come sorted, so this compares the names alone. The colours under each name
        // then show whether a page ended up in another page's file.
        QCOMPARE(byName[0].keys(), byName[1].keys());
        for (const QString& name : byName[0].keys())
            QVERIFY(optimizeJobCombinedNear(byName[0].value(name), byName[1].value(name)));
    }

    // Print contents: a content reference per layout with its page, the
    // calendar back left out beside a normal page's content, a frame as a
    // supplement of its own without index that numbers nothing.
    void printContentsOfThePages()
    {
        // Made before the fixture so that it outlives the calendar, whose page points to it. The
        // fixture's own list holds plain templates, not frames.
        ETTemplateFrame frame;
        OptimizeJobCombinedCalendar fixture(3);
        ETPhotoFunPageListModel* list = fixture.calendar->pageListModel();
        ETPhotoFunPage* month = list->page(1);
        // The back is left out beside the content of a normal page, so the test means something
        // only on such a page.
        QCOMPARE(month->type(), NORMALPAGE);
        fixture.addContent(month, QStringLiteral("monat.pdf"), 16, 1);
        fixture.addContent(month, QStringLiteral("rueckseite.pdf"), 512, 4);
        frame.setName(QStringLiteral("holzrahmen"));
        frame.setMaterial(QStringLiteral("holz-natur"));
        frame.setPriceClass(ETPriceClass(QStringLiteral("R3")));
        frame.setPageTypeMask(16);
        month->background()->setTemplate(&frame);
        ETPhotoFunPage* other = list->page(2);
        fixture.addContent(other, QStringLiteral("monat2.pdf"), 16, 1);
        ETOptimizeJobCombined job(fixture.item.get());
        QVERIFY(job.step());

        const QStringList lines = job.toOrderTxt(nullptr, nullptr, nullptr).split(QLatin1Char('\n'));
        const QStringList content = lines.filter(QRegularExpression(QStringLiteral("^(;?ALCONTENTREF|SUPPLEMENT)")));
        // The numbers count contents, not templates: monat.pdf gets 1, the back gets no line, the
        // frame gets its two lines without a number, and monat2.pdf gets 2. The frame's price
        // class and material appear here, its name does not.
        QCOMPARE(content, (QStringList{QStringLiteral("ALCONTENTREF1=$CONTENT/21/kalender/monat.pdf"),
                                       QStringLiteral(";ALCONTENTREFPAGE1=1"), QStringLiteral("SUPPLEMENTTYPE=R3"),
                                       QStringLiteral("SUPPLEMENTFORM=holz-natur"),
                                       QStringLiteral("ALCONTENTREF2=$CONTENT/21/kalender/monat2.pdf"),
                                       QStringLiteral(";ALCONTENTREFPAGE2=2")}));

        ETProductAbstract* frameProduct = ETProductRegistry::instance()->productById(7731);
        QVERIFY(frameProduct);
        // The bill holds one piece of the frame's product; the supplement part below is expected
        // with that article number and a price.
        ETAPMBill bill(7102, ETOrderGroup::instance()->priceKey(), {{frameProduct, 1}});
        bill.prepareOrderRecords();
        QDomDocument doc;
        QDomElement position = doc.createElement(QStringLiteral("orderposition"));
        int partCounter = 0;
        job.buildXTCI(doc, position, &partCounter, bill);
        const QList<QDomElement> parts =
            ZelkTest::childElements(position.firstChildElement(QStringLiteral("parts")));
        QStringList summary;
        // The first three parts are the page files, which threePagesThreeFiles() covers.
        for (const QDomElement& part : parts.mid(3)) {
            // One line per part, so a difference is readable in the failure message. A missing
            // position_z shows as "-", and a part without a file name, such as the frame, shows
            // its form.
            summary << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(part.attribute(QStringLiteral("type")), part.attribute(QStringLiteral("position_page")),
                                part.attribute(QStringLiteral("position_z"), QStringLiteral("-")),
                                part.attribute(QStringLiteral("filename"), part.attribute(QStringLiteral("form"))),
                                part.attribute(QStringLiteral("art_id")));
        }
        QCOMPARE(summary, (QStringList{QStringLiteral("content 1 20 $CONTENT/21/kalender/monat.pdf 7721"),
                                       QStringLiteral("supplement 1 - holz-natur 7731"),
                                       QStringLiteral("content 2 20 $CONTENT/21/kalender/monat2.pdf 7721")}));
        // Part 4 is the frame: three files are 0 to 2, monat.pdf is 3 and monat2.pdf is 5.
        QVERIFY(parts.at(4).hasAttribute(QStringLiteral("price")));
        QVERIFY(!parts.at(4).hasAttribute(QStringLiteral("discount_type")));
        for (int i = 0; i < parts.size(); ++i)
            QCOMPARE(parts.at(i).attribute(QStringLiteral("order_part_id")), QString::number(i));
    }

    // A picture background of every page type names no content the lab
    // holds: no content reference and no content part; the next content
    // keeps the first number.
    void pictureBackgroundIsNoPrintContent()
    {
        OptimizeJobCombinedCalendar fixture(3);
        ETPhotoFunPageListModel* list = fixture.calendar->pageListModel();
        // The mask 0x7F7F contains both 16 and 512, the bits the other test uses for a month's
        // content and for the back.
        ETTemplate* white = fixture.addContent(list->page(1), QStringLiteral("pictures/weiss_0201.png"), 0x7F7F, 1);
        // Empties the PDF name and the prefix that addContent() filled in, and changes the price
        // class, so that the template no longer names a content path.
        white->setPdfName(QString());
        white->fileParts().setImagePathPrefix(QString());
        white->setPriceClass(ETPriceClass(QStringLiteral("00")));
        fixture.addContent(list->page(2), QStringLiteral("monat2.pdf"), 16, 1);
        ETOptimizeJobCombined job(fixture.item.get());
        QVERIFY(job.step());

        // The page's image carries it: no strange content to warn about
        // (the warning came once a page, twice, for an assistant's book).
        ZelkTest::MessageRecorder recorder;
        const QStringList lines = job.toOrderTxt(nullptr, nullptr, nullptr).split(QLatin1Char('\n'));
        // The reference is number 1 although it belongs to page 2: the picture background on page
        // 1 uses up no number.
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^;?ALCONTENTREF"))),
                 (QStringList{QStringLiteral("ALCONTENTREF1=$CONTENT/21/kalender/monat2.pdf"),
                              QStringLiteral(";ALCONTENTREFPAGE1=2")}));
        ETAPMBill bill(7102, ETOrderGroup::instance()->priceKey(), {});
        bill.prepareOrderRecords();
        QDomDocument doc;
        QDomElement position = doc.createElement(QStringLiteral("orderposition"));
        int partCounter = 0;
        job.buildXTCI(doc, position, &partCounter, bill);
        QStringList contents;
        for (const QDomElement& part : ZelkTest::childElements(position.firstChildElement(QStringLiteral("parts")))) {
            // Takes in whatever is not a page file, so an unexpected supplement would show up in
            // the list as well.
            if (part.attribute(QStringLiteral("type")) != QLatin1String("file"))
                contents << part.attribute(QStringLiteral("filename"));
        }
        QCOMPARE(contents, QStringList{QStringLiteral("$CONTENT/21/kalender/monat2.pdf")});
        // The recorder has been listening since before toOrderTxt(), so the count covers both the
        // order text and the XML.
        QCOMPARE(recorder.count(QString::fromUtf8(ETOptimizeJob::ContentWithoutPathWarning)), 0);
    }
};

ZELK_TEST_MAIN(TestOptimizeJobCombined)
#include "tst_optimizejobcombined.moc"
