/*
 * Renders small page bundles through their scene, into images and into PDF files, and checks the
 * pixels, page sizes, selection and return values that result. A probe area filled with blue
 * covers the page in most tests; it shows where the page landed and records the flags that reached
 * the item. Each test builds its own pages, bundle and output folder, but the ETPDFPrinter
 * instance is shared, so every acquire here must be paired with a release of the same id.
 */
#include "CanvasTestSupport.h"
#include "ZelkTest.h"

#include "ETApplicationConfig.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsScene.h"
#include "ETPDFPrinter.h"
#include "ETPhotoFunPageList.h"
#include "ETPlatformIndependent.h"
#include "ETThreadSanitizer.h"
#include "ETVersionConfig.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QThread>

#include <atomic>
#include <memory>

using namespace CanvasTestSupport;

namespace {

// A page with an area over all of it that records the flags it is painted with.
struct OnePage
{
    // Builds the smallest renderable bundle. The area covers the usable size only, so with a bleed
    // a strip around it stays free of blue.
    explicit OnePage(const QSize& usable, ETPhotoFunPageType type = NORMALPAGE,
                     const ETPhotoFunMargins& bleed = ETPhotoFunMargins())
        : page(usable, type, bleed)
    {
        bundle.appendPages(ETPhotoFunPageList({&page}));
        probe = new ProbeArea(&page, QRect(QPoint(0, 0), usable));
        probe->item()->fill = Qt::blue;
        page.addArea(probe, true);
    }
    // Declared before the bundle on purpose: members are destroyed in reverse order, so the page
    // outlives the bundle that was given its address.
    Page page;
    ETFotoBookPageBundle bundle;
    ProbeArea* probe;
};

} // namespace

class TestRender : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the test functions and skips them all if it fails.
    void initTestCase()
    {
        // Made on the GUI thread before any other use, as at start-up.
        QVERIFY(ETPDFPrinter::instance());
    }

    void renderToImageLeavesWhiteBars()
    {
        // A nearly square page in a 400 x 200 image is limited by the height: at 0.2 pixels per
        // unit it is about 200 pixels wide and, centred, covers x from about 100 to 300. Columns
        // 10 and 390 therefore lie in the bars. The black fill proves that the render itself
        // paints them white.
        OnePage spread(QSize(1001, 1000));
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::black);
        QVERIFY(spread.bundle.scene()->renderToImage(&image, 0x181400 | 0x1000));
        QCOMPARE(image.pixelColor(10, 100), QColor(Qt::white));
        QCOMPARE(image.pixelColor(390, 100), QColor(Qt::white));
        QCOMPARE(image.pixelColor(200, 100), QColor(Qt::blue));
        QCOMPARE(spread.probe->item()->seenFlags, 0x181400 | 0x1000);
        QVERIFY(!spread.bundle.scene()->renderToImage(nullptr, 0));
    }

    // Rendering the whole scene leaves the item selected, whereas renderPageToImage clears the
    // selection.
    void renderToImageKeepsTheSelection()
    {
        OnePage spread(QSize(1001, 1000));
        spread.probe->item()->setSelected(true);
        QImage image(100, 100, QImage::Format_RGB32);
        QVERIFY(spread.bundle.scene()->renderToImage(&image, 0x181400));
        QVERIFY(spread.probe->item()->isSelected());
        QCOMPARE(spread.probe->item()->seenFlags, 0x181400);
    }

    void renderPageToImage()
    {
        // 1000 units plus a bleed of 30 on both sides make 1060, so 106 pixels give ten units per
        // pixel.
        OnePage spread(QSize(1000, 1000), NORMALPAGE, ETPhotoFunMargins{30, 30, 30, 30});
        spread.probe->item()->setSelected(true);
        QImage image(106, 106, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels; the fill gives the bleed a known colour that is
        // not blue, even where the render paints nothing.
        image.fill(Qt::black);
        QVERIFY(spread.bundle.scene()->renderPageToImage(&image, &spread.page, 0xC77000));
        QCOMPARE(spread.probe->item()->seenFlags, 0xC77000);
        QVERIFY(!spread.probe->item()->isSelected());
        // The bleed (3 pixels) lies outside the area: not painted by it.
        QCOMPARE(image.pixelColor(53, 53), QColor(Qt::blue));
        QVERIFY(image.pixelColor(1, 53) != QColor(Qt::blue));
    }

    void pdfOfAPage()
    {
        OnePage spread(QSize(2040, 2910), NORMALPAGE, ETPhotoFunMargins{30, 30, 30, 30});
        const QString path = ZelkTest::makeTempDir() + "/page.pdf";
        QVERIFY(spread.bundle.scene()->renderPageAsPDF(QFileInfo(path), &spread.page, 0xE23000));
        QCOMPARE(spread.probe->item()->seenFlags, 0xE23000);
        // 2100 x 2970 units with bleed: 231 x 326.7 mm.
        const QSizeF box = mediaBox(path);
        // The media box is in points, 72 to the inch. With ten per cent added, 210 mm becomes 231
        // mm, and 231 / 25.4 * 72 = 654.80.
        QVERIFY2(near(box.width(), 654.80) && near(box.height(), 926.08),
                 qPrintable(QString("%1 x %2").arg(box.width()).arg(box.height())));
        const QByteArray pdf = ZelkTest::readFile(path);
        const QString creator = ETApplicationConfig::instance()->clientID() + "."
            + ETVersionConfig::instance()->versionDirectoryName() + "-" + ETVersionConfig::instance()->buildDateString()
            + "@" + ETPlatformIndependent::instance()->systemId();
        QVERIFY(!creator.isEmpty());
        QVERIFY(pdf.contains("/Creator"));
    }

    void layoutClassOnePagesShowTheWholeBundle()
    {
        Page left(QSize(1000, 2000), BACKCOVER);
        Page spine(QSize(100, 2000), SPINE);
        Page right(QSize(1000, 2000), FRONTCOVER);
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&left, &spine, &right}));
        const QString path = ZelkTest::makeTempDir() + "/spine.pdf";
        // Only the spine is asked for, yet the width expected is that of all three pages: 2099 *
        // 1.1 / 10 = 230.89 mm, or about 654.5 points.
        QVERIFY(bundle.scene()->renderPageAsPDF(QFileInfo(path), &spine, 0xE23000));
        // 2099 x 2000 units, plus ten per cent.
        const QSizeF box = mediaBox(path);
        QVERIFY2(near(box.width(), 2099 * 1.1 / 10 / 25.4 * 72) && near(box.height(), 2000 * 1.1 / 10 / 25.4 * 72),
                 qPrintable(QString("%1 x %2").arg(box.width()).arg(box.height())));
    }

    void aCoverShowsItsStickerTurned()
    {
        Page left(QSize(1000, 2000), BACKCOVER);
        Page right(QSize(1000, 2000), FRONTCOVER);
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&left, &right}));
        auto* sticker = new ProbeArea(&left, QRect(300, 500, 400, 900), DUMMYAREA);
        left.addArea(sticker, false);
        // The front cover is the page rendered, but the sticker on the back cover must win.
        // Turning this one in the same way would give 44 x 99 mm and fail the size check.
        auto* second = new ProbeArea(&right, QRect(300, 500, 900, 400), DUMMYAREA);
        right.addArea(second, false);
        const QString path = ZelkTest::makeTempDir() + "/cover.pdf";
        QVERIFY(bundle.scene()->renderPageAsPDF(QFileInfo(path), &right, 0xE23000));
        // The first sticker of the bundle, 400 x 900, turned: 99 x 44 mm.
        const QSizeF box = mediaBox(path);
        QVERIFY2(near(box.width(), 99 / 25.4 * 72) && near(box.height(), 44 / 25.4 * 72),
                 qPrintable(QString("%1 x %2").arg(box.width()).arg(box.height())));
    }

    void failuresLeaveNoFile()
    {
        Page left(QSize(1000, 2000), BACKCOVER);
        Page right(QSize(1000, 2000), FRONTCOVER);
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&left, &right}));
        const QString folder = ZelkTest::makeTempDir();
        ZelkTest::MessageRecorder recorder;
        // The folder exists and the page is valid, so the lack of a DUMMYAREA is what makes this
        // call fail. The recorder has to exist before the call to catch its message.
        QVERIFY(!bundle.scene()->renderPageAsPDF(QFileInfo(folder + "/cover.pdf"), &right, 0xE23000));
        QVERIFY(recorder.contains("Kein DBI Aufkleber auf diesem Bundle gefunden."));
        QVERIFY(!QFile::exists(folder + "/cover.pdf"));

        OnePage spread(QSize(1000, 1000));
        const QString unwritable = folder + "/missing/folder/page.pdf";
        QVERIFY(!spread.bundle.scene()->renderPageAsPDF(QFileInfo(unwritable), &spread.page, 0xE23000));
        QVERIFY(!QFile::exists(unwritable));
        QVERIFY(!spread.bundle.scene()->renderPageAsPDF(QFileInfo(folder + "/none.pdf"), nullptr, 0xE23000));
        // The printer is free again.
        int id = -1;
        QPrinter* printer = ETPDFPrinter::instance()->acquire(&id);
        QVERIFY(printer);
        ETPDFPrinter::instance()->release(id);
    }

    void printerIsHeldByOneAtATime()
    {
        int id = -1;
        QPrinter* printer = ETPDFPrinter::instance()->acquire(&id);
        QVERIFY(id >= 0 && id <= 10000);
        QCOMPARE(printer->outputFormat(), QPrinter::PdfFormat);
        printer->setResolution(254);
        printer->setCreator("changed");
        // Atomic because this thread reads it while the other may be writing. The plain string
        // creatorSeen is read only after the wait has ended.
        std::atomic<bool> acquired{false};
        QString creatorSeen = "unset";
        std::unique_ptr<QThread> other(ETThreadSanitizer::createThread([&] {
            int otherId = -1;
            QPrinter* second = ETPDFPrinter::instance()->acquire(&otherId);
            acquired = true;
            creatorSeen = second->creator();
            ETPDFPrinter::instance()->release(otherId);
        }));
        other->start();
        // The other thread gets 200 ms to reach acquire, where it must block until the release
        // below.
        QTest::qWait(200);
        QVERIFY(!acquired);
        ETPDFPrinter::instance()->release(id);
        QVERIFY(ETThreadSanitizer::wait(other.get(), 10000));
        QVERIFY(acquired);
        // Every holder starts from the default settings.
        QVERIFY(creatorSeen != "changed");
    }

    void renderingOnAWorkerThread()
    {
        // Turns any warning that mentions QPixmap into a test failure, since pixmaps belong to the
        // GUI thread.
        QTest::failOnWarning(QRegularExpression("QPixmap"));
        bool imageDone = false;
        bool pdfDone = false;
        const QString path = ZelkTest::makeTempDir() + "/worker.pdf";
        std::unique_ptr<QThread> worker(ETThreadSanitizer::createThread([&] {
            // Page, bundle and scene are created, rendered and destroyed on the worker. Results go
            // into plain flags checked after the wait, because a QVERIFY in here would only leave
            // the lambda.
            OnePage spread(QSize(1000, 1000));
            QImage image(100, 100, QImage::Format_RGB32);
            imageDone = spread.bundle.scene()->renderPageToImage(&image, &spread.page, 0xC77000)
                && image.pixelColor(50, 50) == QColor(Qt::blue);
            pdfDone = spread.bundle.scene()->renderPageAsPDF(QFileInfo(path), &spread.page, 0xE23000);
        }));
        worker->start();
        QVERIFY(ETThreadSanitizer::wait(worker.get(), 60000));
        QVERIFY(imageDone);
        QVERIFY(pdfDone);
        QVERIFY(QFile::exists(path));
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included here, or its meta-object
// code is missing at link time.
ZELK_TEST_MAIN(TestRender)
#include "tst_render.moc"
