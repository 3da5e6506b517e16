// Pages of real documents on the canvas: the PDF of a normal page takes in
// the clamp extension on its binding side, the page background's part of a
// spread picture follows the page's orientation and side, a surrounding is
// asked with the document's page count, and a whole document built on a
// worker thread renders there.
#include "CanvasTestSupport.h"
#include "../model/DocumentTestSupport.h"
#include "ZelkTest.h"

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsScene.h"
#include "ETPDFPrinter.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunSurrounding.h"
#include "ETThreadSanitizer.h"

#include <QFile>
#include <QThread>

#include <memory>

using namespace CanvasTestSupport;
using namespace DocumentTestSupport;

namespace {

// Answers the page count it is asked with as its width.
class CountingSurrounding : public ETPhotoFunSurrounding
{
public:
    using ETPhotoFunSurrounding::size;
    // The using declaration above is needed because this override would otherwise hide the base
    // class's one-argument size(page), the overload the test calls. That overload finds the page
    // count and passes it here, so it comes back as the width; the height of 1 carries no meaning.
    QSize size(const ETPhotoFunPagePropertiesAbstract*, int pageCount) const override { return QSize(pageCount, 1); }
};

// Points of a PDF page box for a source width or height in scene units.
double points(double units)
{
    // Dividing by 10 and by 25.4 and multiplying by 72 takes tenths of a millimetre to points. A
    // width of 2070 units gives about 645.4 points and 2120 units about 661.0, so a clamp of 50
    // shows as roughly 15.6 points.
    return units * 1.1 / 10.0 / 25.4 * 72.0;
}

} // namespace

// Each test that needs a document builds its own, so pages and probes added in one do not reach
// another.
class TestDocumentRender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString resources = useDocumentResources();
        QVERIFY(!resources.isEmpty());
        // The fixture documents are copied into the folder that useDocumentResources() returned,
        // so that call has to succeed first.
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("canvas/documents")), resources));
        QVERIFY(ETPDFPrinter::instance());
    }

    void pdfTakesInTheClampOnTheBindingSide_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("extension");
        // The pages after covers and spine: left, right, left, ...
        QTest::newRow("left normal page") << 3 << false << int(ALIGNLEFT) << 50;
        QTest::newRow("right normal page") << 4 << false << int(ALIGNRIGHT) << 50;
        // An empty page gets no extension, so neither probe may be painted.
        QTest::newRow("empty left page") << 3 << true << int(ALIGNLEFT) << 0;
    }
    void pdfTakesInTheClampOnTheBindingSide()
    {
        QFETCH(int, index);
        QFETCH(bool, empty);
        QFETCH(int, alignment);
        QFETCH(int, extension);
        auto model = document(6);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        // The page is inserted before it is looked up: page(index) then returns the new empty
        // page, and the page that stood there moves one place on.
        if (empty)
            pages->insertPage(index, newPages(model.get(), 1, EMPTYPAGE).first());
        ETPhotoFunPage* page = pages->page(index);
        QCOMPARE(int(page->alignment()), alignment);
        QCOMPARE(page->fullSize(), QSize(2070, 2970));
        ETFotoBookPageBundle* spread = page->buddies();
        // In a spread of one page, first and last would be the same, and the check below stops the
        // test before probes land on the printed page itself.
        ETPhotoFunPage* buddy = spread->pages().first() == page ? spread->pages().last() : spread->pages().first();
        QVERIFY(buddy != page);

        // Probes on the facing page: one inside the extension, one beyond it.
        const int innerX = alignment == ALIGNLEFT ? 20 : 2000;
        const int outerX = alignment == ALIGNLEFT ? 100 : 1920;
        auto* inner = new ProbeArea(buddy, QRect(innerX, 1000, 20, 20));
        auto* outer = new ProbeArea(buddy, QRect(outerX, 1000, 20, 20));
        buddy->addArea(inner, true);
        buddy->addArea(outer, true);

        const QString path = ZelkTest::makeTempDir() + "/page.pdf";
        QVERIFY(spread->scene()->renderPageAsPDF(QFileInfo(path), page, 0xE23000));
        const QSizeF box = mediaBox(path);
        // Only the width grows: a left normal page expects 2070 + 50 = 2120 units, while the
        // height stays at 2970 in every row.
        QVERIFY2(near(box.width(), points(2070 + extension)) && near(box.height(), points(2970)),
                 qPrintable(QString("%1 x %2").arg(box.width()).arg(box.height())));
        // The inner probe only has to be painted at least once, and only when there is an
        // extension. The outer one must stay unpainted in every row, which catches an extension
        // that reaches too far.
        QCOMPARE(inner->item()->shown > 0, extension > 0);
        QCOMPARE(outer->item()->shown, 0);
    }

    void coversAreNotWidened()
    {
        auto model = document(6);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        for (ETPhotoFunPage* cover : {pages->backCoverPage(), pages->frontCoverPage()}) {
            QVERIFY(cover);
            QCOMPARE(cover->pageGeometry().horizontalClamp, 0);
        }
        // A normal page of the same document does have the clamp, so the zeros above come from the
        // covers and not from a document without clamps.
        QCOMPARE(pages->page(3)->pageGeometry().horizontalClamp, 50);
    }

    void backgroundShowsThePartOfItsSide_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("portrait left") << 6 << 3 << QRect(0, 0, 1500, 1000);
        QTest::newRow("portrait right") << 6 << 4 << QRect(1500, 0, 1500, 1000);
        // In this type the right page has index 1 and the left one index 2. The expected part is a
        // square of half the picture's width, 1500, although the picture is only 1000 high.
        QTest::newRow("quadratic left") << 8 << 2 << QRect(0, 0, 1500, 1500);
        QTest::newRow("quadratic right") << 8 << 1 << QRect(1500, 0, 1500, 1500);
    }
    void backgroundShowsThePartOfItsSide()
    {
        QFETCH(int, type);
        QFETCH(int, index);
        QFETCH(QRect, expected);
        auto model = document(type);
        ETPhotoFunPage* page = model->pageListModel()->page(index);
        QVERIFY(page->isNormalPage());
        QCOMPARE(page->background()->sourceRect(QSize(3000, 1000)), expected);
    }

    void surroundingIsAskedWithTheDocumentsPageCount()
    {
        CountingSurrounding surrounding;
        auto model = document(6);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        QCOMPARE(surrounding.size(pages->page(3)).width(), 24);
        QCOMPARE(surrounding.size(pages->backCoverPage()).width(), 24);
        // The two pages go in at 5, behind page 3, so the same page is asked again and only the
        // count changes, from 24 to 26.
        pages->insertPages(newPages(model.get(), 2), 5);
        QCOMPARE(surrounding.size(pages->page(3)).width(), 26);
        // Empty pages are not counted.
        pages->insertPage(3, newPages(model.get(), 1, EMPTYPAGE).first());
        // Page 3 is now the empty page itself, and it still reports the document's 26.
        QCOMPARE(surrounding.size(pages->page(3)).width(), 26);
        CanvasTestSupport::Page loose(QSize(100, 100));
        // A page built from a size alone belongs to no document, and its count is given as -1.
        QCOMPARE(surrounding.size(&loose).width(), -1);
    }

    void wholeDocumentRendersOnAWorkerThread()
    {
        // Qt warns when a QPixmap is used outside the GUI thread. Such a warning fails the test
        // here, even if the pictures come out right.
        QTest::failOnWarning(QRegularExpression("QPixmap"));
        // The worker only fills these variables and the checks follow on the test's thread,
        // because a QVERIFY inside the lambda would merely return from the lambda. Starting
        // renderable at -1 keeps it from matching pagesRendered if the worker never gets that far.
        int pagesRendered = 0;
        int renderable = -1;
        bool probeSeen = false;
        bool pdfDone = false;
        const QString path = ZelkTest::makeTempDir() + "/worker.pdf";
        std::unique_ptr<QThread> worker(ETThreadSanitizer::createThread([&] {
            // The document is created, rendered and destroyed inside the lambda, so its whole life
            // is spent on the worker thread.
            auto model = document(6);
            ETPhotoFunPageListModel* pages = model->pageListModel();
            ETPhotoFunPage* left = pages->page(3);
            auto* probe = new ProbeArea(left, QRect(0, 0, 2040, 2910));
            probe->item()->fill = Qt::blue;
            left->addArea(probe, true);
            const ETPhotoFunPageList all = pages->renderablePages();
            renderable = int(all.size());
            for (ETPhotoFunPage* page : all) {
                // A full size of 2070 x 2970 becomes 104 x 149 pixels. A side under 10 units, as a
                // thin spine could have, would round to zero and give a null image, hence the
                // minimum of one pixel.
                const QSize size = (page->fullSize() / 20).expandedTo(QSize(1, 1));
                QImage image(size, QImage::Format_RGB32);
                if (page->buddies()->scene()->renderPageToImage(&image, page, 0xC77000)) {
                    ++pagesRendered;
                    if (page == left)
                        probeSeen = image.pixelColor(size.width() / 2, size.height() / 2) == QColor(Qt::blue);
                }
            }
            pdfDone = left->buddies()->scene()->renderPageAsPDF(QFileInfo(path), left, 0xE23000);
        }));
        worker->start();
        // The captured variables are read only after the wait has succeeded, since the worker
        // writes them without a lock.
        QVERIFY(ETThreadSanitizer::wait(worker.get(), 120000));
        // These are the 24 pages counted in the surrounding test plus the three before index 3,
        // the covers and the spine.
        QCOMPARE(renderable, 27);
        QCOMPARE(pagesRendered, renderable);
        QVERIFY(probeSeen);
        QVERIFY(pdfDone);
        QVERIFY(QFile::exists(path));
        QVERIFY(near(mediaBox(path).width(), points(2120)));
    }
};

ZELK_TEST_MAIN(TestDocumentRender)
#include "tst_documentrender.moc"
