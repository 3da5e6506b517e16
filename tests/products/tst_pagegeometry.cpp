/*
 * Checks the geometry of a page: bleed on each side, usable size, safety margin, clamp and
 * orientation. The large table drives marginsByPageType with page type, alignment and page count,
 * and smaller tests fix absolute values and the shortcut through page properties. The spine is a
 * case of its own, since its width depends on the page count. The last test counts warnings and
 * depends on which spine requests the process has made before.
 */
#include "ProductTestSupport.h"

#include "ETProductTypeConfigFotoBook.h"
#include "ZelkTest.h"

namespace {

// The recorder counts messages by this text, so it has to match the program's wording in full.
const QString kSpineWarning = QStringLiteral(
    "Fehler ETProductTypeConfig::usablePrintSize wurde mit einem Covertype aufgerufen. Ohne das eine Seitenanzahl "
    "ausgegeben wurde!");

} // namespace

// Bleed, safety margin, usable size and clamp of the pages of a type.
// BKQ6: inner page 2100 x 2970, "bleedmargin" 30, "bleedmargincover" 50,
// "safetymargin" 40, cover extras 120 wide and 80 high, clamp 15, portrait.
class TestPageGeometry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(!ProductTestSupport::useResources().isEmpty());
    }

    // Alignment 1 is a left page, 2 a right page and 8 a full page. A left or right page has no
    // bleed on the edge where it meets its neighbour: the left page ends with 0 on the right, and
    // the right page has 0 on the left.
    void marginsByPageType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("pageType");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<QList<int>>("bleed"); // top, bottom, left, right
        QTest::addColumn<QSize>("usable");
        QTest::addColumn<int>("clamp");
        const QString book = QStringLiteral("BKQ6");
        const QSize inner(2100, 2970);
        // The inner page plus the cover extras: 2100 + 120 = 2220 and 2970 + 80 = 3050.
        const QSize cover(2220, 3050);
        using L = QList<int>;
        QTest::newRow("left inner page") << book << 16 << 1 << 24 << L {30, 30, 30, 0} << inner << 15;
        QTest::newRow("right inner page") << book << 16 << 2 << 24 << L {30, 30, 0, 30} << inner << 15;
        QTest::newRow("full-page inner page") << book << 16 << 8 << 24 << L {30, 30, 30, 30} << inner << 15;
        QTest::newRow("top inner page") << book << 16 << 16 << 24 << L {30, 30, 30, 30} << inner << 15;
        // Alignment 4 names neither side, so no edge is treated as the inner one and the bleed
        // stays on all four.
        QTest::newRow("inner page of no side") << book << 16 << 4 << 24 << L {30, 30, 30, 30} << inner << 15;
        // An empty page has the size and bleed of an inner page but no clamp.
        QTest::newRow("empty page") << book << 32 << 2 << 24 << L {30, 30, 0, 30} << inner << 0;
        QTest::newRow("front cover left") << book << 2 << 1 << 24 << L {50, 50, 50, 0} << inner << 0;
        QTest::newRow("back cover right") << book << 4 << 2 << 24 << L {50, 50, 0, 50} << inner << 0;
        QTest::newRow("cover at the bottom") << book << 4 << 32 << 24 << L {50, 50, 50, 50} << inner << 0;
        // Page type 2 alone does not bring the cover bleed: with alignment 64 the value stays at
        // 30 instead of 50.
        QTest::newRow("cover of no side keeps the inner bleed") << book << 2 << 64 << 24 << L {30, 30, 30, 30}
                                                                << inner << 0;
        // The cover size belongs to the full, cromolinen and leather covers. Front and back
        // covers, 2 and 4, have the cover bleed but keep the inner size.
        QTest::newRow("full cover") << book << 64 << 8 << 24 << L {50, 50, 50, 50} << cover << 0;
        QTest::newRow("cromolinen cover") << book << 1024 << 1 << 24 << L {50, 50, 50, 0} << cover << 0;
        QTest::newRow("leather cover") << book << 2048 << 2 << 24 << L {50, 50, 0, 50} << cover << 0;
        QTest::newRow("hole page front") << book << 4096 << 1 << 24 << L {50, 50, 50, 0} << inner << 0;
        // Two masks, two results: 8015 is treated as a cover and gets 50, while 6, the sum of
        // front and back cover, keeps the 30 of an inner page. Neither has a clamp.
        QTest::newRow("combined cover value") << book << 8015 << 2 << 24 << L {50, 50, 0, 50} << inner << 0;
        QTest::newRow("front or back mask is no cover") << book << 6 << 1 << 24 << L {30, 30, 30, 0} << inner << 0;
        QTest::newRow("hole page extra") << book << 16384 << 1 << 24 << L {30, 30, 30, 0} << inner << 15;
        // A spine touches the covers on both sides, so its bleed is at top and bottom only. The
        // width comes from the entry for the page count, 95 for 48 pages, and the height is that
        // of the cover.
        QTest::newRow("spine of 48 pages") << book << 1 << 4 << 48 << L {50, 50, 0, 0} << QSize(95, 3050) << 0;
        QTest::newRow("spine of 24 pages") << book << 1 << 1 << 24 << L {50, 50, 0, 0} << QSize(60, 3050) << 0;
        // There is no entry for 30 pages. The width becomes 0 and is not worked out from the
        // entries for 24 and 48.
        QTest::newRow("spine without entry") << book << 1 << 4 << 30 << L {50, 50, 0, 0} << QSize(0, 3050) << 0;
        // A product of one page has no neighbour, so left and right pages get bleed on all four
        // sides. The spine is the exception and stays without side bleed.
        QTest::newRow("one page: cover") << book << 2 << 1 << 1 << L {50, 50, 50, 50} << inner << 0;
        QTest::newRow("one page: inner page") << book << 16 << 2 << 1 << L {30, 30, 30, 30} << inner << 15;
        QTest::newRow("one page: spine keeps its sides") << book << 1 << 4 << 1 << L {50, 50, 0, 0}
                                                         << QSize(0, 3050) << 0;
        QTest::newRow("calendar") << QStringLiteral("YRQ6") << 16 << 1 << 24 << L {25, 25, 25, 0}
                                  << QSize(2970, 2100) << 0;
        QTest::newRow("gift cover") << QStringLiteral("ZGE001") << 2 << 1 << 2 << L {40, 40, 40, 0}
                                    << QSize(2000, 900) << 0;
        // Decoration: one bleed all round, the clamp on normal pages only.
        const QString poster = QStringLiteral("20x30QV");
        const QSize posterSize(3000, 2000);
        QTest::newRow("poster cover") << poster << 2 << 1 << 1 << L {20, 20, 20, 20} << posterSize << 0;
        QTest::newRow("poster page") << poster << 16 << 2 << 1 << L {20, 20, 20, 20} << posterSize << 7;
        QTest::newRow("poster hole page extra") << poster << 16384 << 2 << 1 << L {20, 20, 20, 20} << posterSize
                                                << 0;
    }
    void marginsByPageType()
    {
        QFETCH(QString, type);
        QFETCH(int, pageType);
        QFETCH(int, alignment);
        QFETCH(int, pageCount);
        QFETCH(QList<int>, bleed);
        QFETCH(QSize, usable);
        QFETCH(int, clamp);
        const ETProductType productType(type);
        const ETPhotoFunPageGeometry geometry = productType.marginsByPageType(productType, pageType, alignment, pageCount);
        QCOMPARE(QList<int>({geometry.bleed.top, geometry.bleed.bottom, geometry.bleed.left, geometry.bleed.right}),
                 bleed);
        QCOMPARE(geometry.usableSize(), usable);
        QCOMPARE(geometry.horizontalClamp, clamp);
        const int safety = productType.safetyMargin();
        QCOMPARE(QList<int>({geometry.safetyMargin.top, geometry.safetyMargin.bottom, geometry.safetyMargin.left, geometry.safetyMargin.right}),
                 QList<int>({safety, safety, safety, safety}));
        QCOMPARE(geometry.orientation, productType.orientation());
        // The full size must follow from usable size and bleed. For the left inner page that is
        // 2100 + 30 + 0 = 2130 by 2970 + 30 + 30 = 3030.
        QCOMPARE(geometry.fullSize(),
                 usable + QSize(bleed.at(2) + bleed.at(3), bleed.at(0) + bleed.at(1)));
    }

    // The table compares safety margin and orientation with the type's own answers, which would
    // miss an error common to both. Here they are held against fixed numbers.
    void safetyAndOrientation()
    {
        const ETPhotoFunPageGeometry geometry = ETProductType(6).marginsByPageType(ETProductType(6), 16, 1, 24);
        QCOMPARE(geometry.safetyMargin.left, 40);
        QCOMPARE(geometry.orientation, 1);
        QCOMPARE(ETProductType(QStringLiteral("20x30QV")).marginsByPageType(ETProductType(QStringLiteral("20x30QV")),
                                                                            16, 1, 1)
                     .safetyMargin.top,
                 10);
    }

    // The page properties give type, page type and alignment.
    void marginsOfPageProperties()
    {
        const ETProductType book(6);
        const ProductTestSupport::FakePage page(2, 1, book);
        // The method is called on type 41, but the page belongs to type 6, and the geometry must
        // be that of the page's type.
        QCOMPARE(ETProductType(41).bleedMargins(&page, 24), book.marginsByPageType(book, 2, 1, 24));
        // Front cover on the left: 2100 + 50 + 0 = 2150 and 2970 + 50 + 50 = 3070.
        QCOMPARE(book.bleedMargins(&page, 24).fullSize(), QSize(2150, 3070));
    }

    // Spine width, text width and font height are separate values for a page count: 95, 80 and 70
    // for 48 pages. A page count without entry, or a type without entries, gives 0.
    void spineValues()
    {
        const ETProductType book(6);
        ETProductTypeConfig* config = book.productTypeConfig();
        QCOMPARE(config->spineWidth(book, 48), 95);
        QCOMPARE(book.spineTextWidth(48), 80);
        QCOMPARE(book.maxFontHeightCorrected(48), 70);
        QCOMPARE(book.spineTextWidth(24), 50);
        QCOMPARE(config->spineWidth(book, 30), 0);
        QCOMPARE(book.maxFontHeightCorrected(30), 0);
        QCOMPARE(config->spineWidth(ETProductType(41), 48), 0);
    }

    // A spine without page count warns and looks for the entry of -1.
    void spineWithoutPageCount()
    {
        // The recorder has to exist before the first request. The answer for type 7 is remembered,
        // so asking for it in an earlier test would swallow the warning counted here.
        ZelkTest::MessageRecorder recorder;
        QCOMPARE(ETProductType(6).usablePrintSize(1), QSize(0, 3050));
        QCOMPARE(recorder.count(kSpineWarning), 1);
        // Type 7 has an entry for -1, so it gets a width of 7 where type 6 gets 0. The warning
        // comes in both cases, and the count adds up to 2.
        QCOMPARE(ETProductType(7).usablePrintSize(1), QSize(7, 1000));
        QCOMPARE(recorder.count(kSpineWarning), 2);
        // Remembered: asked again, it does not warn again.
        QCOMPARE(ETProductType(7).usablePrintSize(1), QSize(7, 1000));
        QCOMPARE(recorder.count(kSpineWarning), 2);
    }
};

ZELK_TEST_MAIN(TestPageGeometry)
#include "tst_pagegeometry.moc"
