// Page surroundings of books, calendars, college blocks, borders and gifts:
// which entry a page gets, how large the canvas of a page is, where the page
// lies in it and what is painted, on the small products of the fixture
// (pictures of distinct solid colours).
#include "SurroundingTestSupport.h"

#include "ETPhotoFunSurroundingBook.h"
#include "ETPhotoFunSurroundingBorder.h"
#include "ETPhotoFunSurroundingCalendar.h"
#include "ETPhotoFunSurroundingCollegeBlock.h"
#include "ETPhotoFunSurroundingFrame.h"
#include "ETPhotoFunSurroundingGift.h"
#include "ETPhotoFunSurroundingPhotoPaperBook.h"

#include <QFile>

#include <memory>

using namespace SurroundingTestSupport;

namespace {

// A painted image is searched by colour, so a layer can be found and measured without knowing how
// it was drawn. Two decorations that appear in one image therefore need different colours, and
// each value has to match the picture that the fixture supplies.
const QColor Binding(200, 0, 200);
const QColor Hook(255, 0, 0);
const QColor Hole(0, 0, 255);
const QColor CalendarLoop(0, 160, 0);
const QColor BlockLoop(0, 100, 0);
const QColor Barcode(0, 200, 200);
const QColor Mockup(255, 160, 0);
const QColor LogoColour(128, 0, 255);

// Pixels may differ by one where a scaled picture meets its edge.
bool nearRect(const QRect& actual, const QRect& expected)
{
    // The four edges are compared, not the size, so a width may differ by two when both sides are
    // off by one in opposite directions. A null QRect has left and top 0, right and bottom -1; an
    // expected QRect() therefore agrees with the null extent that stands for a colour not found.
    return std::abs(actual.left() - expected.left()) <= 1 && std::abs(actual.top() - expected.top()) <= 1
        && std::abs(actual.right() - expected.right()) <= 1 && std::abs(actual.bottom() - expected.bottom()) <= 1;
}

// This has to be a macro: QFAIL returns from the function it stands in, which must be the test
// function itself, and it reports that line. Both arguments are evaluated once into locals, since
// callers pass whole paintings and image scans. The do-while makes it one statement that takes a
// semicolon.
#define COMPARE_NEAR_RECT(actual, expected)                                                                   \
    do {                                                                                                      \
        const QRect a_ = (actual);                                                                            \
        const QRect e_ = (expected);                                                                          \
        if (!nearRect(a_, e_))                                                                                \
            QFAIL(qPrintable(QStringLiteral("%1,%2 %3x%4 instead of %5,%6 %7x%8")                             \
                                 .arg(a_.x()).arg(a_.y()).arg(a_.width()).arg(a_.height())                   \
                                 .arg(e_.x()).arg(e_.y()).arg(e_.width()).arg(e_.height())));                \
    } while (false)

// Builds a surrounding directly from the factory, past the product's configuration, and takes
// ownership of it. The defaults restrict nothing: 0x7fff sets the page type bits 1 to 16384, 0x7f
// the alignment bits 1 to 64, and index -1 stands for every page. For a kind the factory does not
// know, the pointer is empty.
std::unique_ptr<ETPhotoFunSurrounding> make(int kind, const ETProductType& type, int pageTypes = 0x7fff,
                                            int alignments = 0x7f, int pageIndex = -1)
{
    // The rectangle, the flag for lying on top and the picture are fixed here, because the tests
    // that use this helper ask only for class and responsibility.
    return std::unique_ptr<ETPhotoFunSurrounding>(ETPhotoFunSurroundingFactory::instance()->createSurrounding(
        kind, type, pageTypes, alignments, QRect(), true, QImage(), pageIndex));
}

// The surrounding that the product's configuration gives the page.
const ETPhotoFunSurrounding* configured(const Properties& page, int pageIndex = 1, int pageCount = 26)
{
    // Note the order: surroundingFor() takes the page count before the index, this helper the
    // index before the count. The result may be null when no entry fits, and callers do not delete
    // it. With the default index 1, an entry bound to page 0 is not what the test gets.
    return page.productType().surroundingFor(&page, pageCount, pageIndex);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// only fills the table for the slot of the same name. The order matters for the calendar, where
// one test needs a decoration that has not been painted before. Most tests build a page from
// product type, page type and alignment, ask for its surrounding, then measure the painted image.
class TestSurroundings : public QObject
{
    Q_OBJECT

private slots:
    // When this slot fails, Qt Test runs none of the other tests, so they may rely on the
    // fixture's products and pictures being in place.
    void initTestCase() { QVERIFY(!useResources().isEmpty()); }

    // Choice ------------------------------------------------------------

    void responsibility_data()
    {
        // The stored columns describe the surrounding, the others the page it is asked about. Page
        // type and alignment are single bits tested against masks: 2 | 16 is 18, which has no bit
        // in common with 4 but contains 2. The stored index is compared for equality unless it is
        // -1.
        QTest::addColumn<QString>("storedType");
        QTest::addColumn<int>("storedPageTypes");
        QTest::addColumn<int>("storedAlignments");
        QTest::addColumn<int>("storedIndex");
        QTest::addColumn<QString>("pageType");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("responsible");
        QTest::newRow("any index, page 0") << "BKQ6" << 16 << 3 << -1 << "BKQ6" << 16 << 1 << 0 << true;
        QTest::newRow("any index, page 1") << "BKQ6" << 16 << 3 << -1 << "BKQ6" << 16 << 1 << 1 << true;
        QTest::newRow("index 0, page 0") << "BKQ6" << 16 << 3 << 0 << "BKQ6" << 16 << 1 << 0 << true;
        QTest::newRow("index 0, page 1") << "BKQ6" << 16 << 3 << 0 << "BKQ6" << 16 << 1 << 1 << false;
        QTest::newRow("other book") << "BKQ6" << 16 << 3 << -1 << "BKQ7" << 16 << 1 << 0 << false;
        // For gifts the name has to decide: a mug's surrounding must not answer for a cushion
        // although masks and index fit.
        QTest::newRow("gift of the same name") << "BECHER" << 16 << 3 << -1 << "BECHER" << 16 << 1 << 0 << true;
        QTest::newRow("gift of another name") << "BECHER" << 16 << 3 << -1 << "KISSEN" << 16 << 1 << 0 << false;
        QTest::newRow("page type outside the mask") << "BKQ6" << (2 | 16) << 3 << -1 << "BKQ6" << 4 << 1 << 0
                                                    << false;
        QTest::newRow("page type inside the mask") << "BKQ6" << (2 | 16) << 3 << -1 << "BKQ6" << 2 << 1 << 0 << true;
        QTest::newRow("alignment outside the mask") << "BKQ6" << 16 << 1 << -1 << "BKQ6" << 16 << 2 << 0 << false;
        QTest::newRow("alignment inside the mask") << "BKQ6" << 16 << (1 | 16) << -1 << "BKQ6" << 16 << 16 << 0
                                                   << true;
    }
    void responsibility()
    {
        QFETCH(QString, storedType);
        QFETCH(int, storedPageTypes);
        QFETCH(int, storedAlignments);
        QFETCH(int, storedIndex);
        QFETCH(QString, pageType);
        QFETCH(int, type);
        QFETCH(int, alignment);
        QFETCH(int, index);
        QFETCH(bool, responsible);
        const Properties page(ETProductType(pageType), type, alignment);
        // Every kind limited by type, masks and index follows the same rule.
        for (const int kind : {1, 2, 4, 8, 32, 64}) {
            // Kind 16 is left out of the loop because the frame ignores these limits; it is
            // checked separately below.
            const auto surrounding = make(kind, ETProductType(storedType), storedPageTypes, storedAlignments,
                                          storedIndex);
            QCOMPARE(surrounding->isResponsibleFor(&page, 26, index), responsible);
            // The page count plays no part.
            QCOMPARE(surrounding->isResponsibleFor(&page, 0, index), responsible);
            // Together with the count of 0 above, this catches a check of the index against the
            // page count: page 1 of 0 pages lies past the end, and the answer still must not
            // change.
            QCOMPARE(surrounding->isResponsibleFor(&page, 400, index), responsible);
        }
        // The frame answers for every page.
        QVERIFY(make(16, ETProductType(storedType), storedPageTypes, storedAlignments, storedIndex)
                    ->isResponsibleFor(&page, 26, index));
    }

    void kindsMakeTheirClasses_data()
    {
        // The kinds are single bits, but the factory treats them as plain numbers: 3 would be book
        // and gift together and makes neither.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("className");
        QTest::newRow("book") << 1 << "ETPhotoFunSurroundingBook";
        QTest::newRow("gift") << 2 << "ETPhotoFunSurroundingGift";
        QTest::newRow("border") << 4 << "ETPhotoFunSurroundingBorder";
        QTest::newRow("calendar") << 8 << "ETPhotoFunSurroundingCalendar";
        QTest::newRow("frame") << 16 << "ETPhotoFunSurroundingFrame";
        QTest::newRow("college block") << 32 << "ETPhotoFunSurroundingCollegeBlock";
        QTest::newRow("photo-paper book") << 64 << "ETPhotoFunSurroundingPhotoPaperBook";
        QTest::newRow("unknown") << 0 << "";
        QTest::newRow("no kind of its own") << 128 << "";
        QTest::newRow("two kinds at once") << 3 << "";
    }
    void kindsMakeTheirClasses()
    {
        QFETCH(int, kind);
        QFETCH(QString, className);
        const auto surrounding = make(kind, ETProductType(6));
        // Without an object the dynamic casts in classNameOf() give null one after the other, so
        // the rows without a class reach its last return and need no check of their own.
        QCOMPARE(classNameOf(surrounding.get()), className);
    }

    void anEntryOfOnePageComesFirst()
    {
        // Page 0 of this book fits both the entry for that one page and the general one. If the
        // general entry were found first, page 0 would show the book like pages 1 and 5.
        const Properties normal(ETProductType(6), 16, 1);
        QVERIFY(dynamic_cast<const ETPhotoFunSurroundingBorder*>(configured(normal, 0)));
        QCOMPARE(classNameOf(configured(normal, 1)), QStringLiteral("ETPhotoFunSurroundingBook"));
        QCOMPARE(classNameOf(configured(normal, 5)), QStringLiteral("ETPhotoFunSurroundingBook"));
        // Another product type of the same family has its own list.
        QCOMPARE(classNameOf(configured(Properties(ETProductType(11), 16, 1), 0)),
                 QStringLiteral("ETPhotoFunSurroundingBorder"));
        // The college block has no separate entry for its first page, so page 0 gets the same
        // class as the pages after it.
        QCOMPARE(classNameOf(configured(Properties(ETProductType(9), 16, 16), 0)),
                 QStringLiteral("ETPhotoFunSurroundingCollegeBlock"));
        // "all" leaves out the hole page's extra page.
        QVERIFY(!configured(Properties(ETProductType(18), 16384, 1), 1));
    }

    // Book --------------------------------------------------------------

    void bookGeometry_data()
    {
        // The row names give the meaning of the bits: alignment 1 is left, 2 right, 4 middle, 16
        // top, 32 bottom, 64 centre; page type 1 is the spine, 2 the front cover, 4 the back
        // cover, 16 a normal page.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("pageRect");
        // The 1000 x 600 page gets a margin of 100 above, below and on its outer side: 1000 + 100
        // wide, 600 + 2 * 100 high. A left page is therefore moved to x 100 and ends on the
        // image's last column, 1099, where the binding is; the other alignments start at 0.
        QTest::newRow("left") << 16 << 1 << QSize(1100, 800) << QRect(100, 100, 1000, 600);
        QTest::newRow("right") << 16 << 2 << QSize(1100, 800) << QRect(0, 100, 1000, 600);
        QTest::newRow("middle") << 16 << 4 << QSize(1100, 800) << QRect(0, 100, 1000, 600);
        QTest::newRow("centre") << 16 << 64 << QSize(1100, 800) << QRect(0, 100, 1000, 600);
        QTest::newRow("front cover") << 2 << 2 << QSize(1100, 800) << QRect(0, 100, 1000, 600);
        // The spine of a 26-page book is 60 wide.
        QTest::newRow("spine") << 1 << 4 << QSize(60, 800) << QRect(0, 100, 60, 600);
    }
    void bookGeometry()
    {
        QFETCH(int, type);
        QFETCH(int, alignment);
        QFETCH(QSize, size);
        QFETCH(QRect, pageRect);
        // Book (6) and photo-paper book (8) paint differently but must agree in their geometry.
        for (const int id : {6, 8}) {
            const Properties page(ETProductType(id), type, alignment);
            const ETPhotoFunSurrounding* surrounding = configured(page);
            // A missing entry has to stop the test here, before the pointer is used.
            QVERIFY(surrounding);
            QCOMPARE(surrounding->size(&page, 26), size);
            QCOMPARE(surrounding->pageRect(&page, 26), pageRect);
        }
    }

    void middlePagesOfABookShowNothing_data()
    {
        // These alignments have no binding side, so there is no place for shadow, fold or
        // page-block edge. The test asks for a wholly white image, which rules out an outline as
        // well.
        QTest::addColumn<int>("alignment");
        QTest::newRow("middle") << 4;
        QTest::newRow("centre") << 64;
        QTest::newRow("top") << 16;
    }
    void middlePagesOfABookShowNothing()
    {
        QFETCH(int, alignment);
        for (const int id : {6, 8}) {
            const Properties page(ETProductType(id), 16, alignment);
            QVERIFY(isWhite(painted(*configured(page), page, 26)));
        }
    }

    void bindingShadow_data()
    {
        // The shadow is about 400 wide. On a left page the binding edge is the last column, 100 +
        // 1000 - 1 = 1099, so the visible half starts at 1099 - 200 = 899 and has 201 columns, the
        // edge included. On a right page the edge is column 0 and columns 0 to 199 remain, 200 of
        // them.
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QRect>("shadow");
        // Centred on the binding edge and clipped to the page: only its page half shows.
        QTest::newRow("normal left") << 6 << 16 << 1 << QRect(899, 100, 201, 600);
        QTest::newRow("normal right") << 6 << 16 << 2 << QRect(0, 100, 200, 600);
        QTest::newRow("empty") << 6 << 32 << 1 << QRect(899, 100, 201, 600);
        QTest::newRow("hole page back side") << 6 << 8192 << 2 << QRect(0, 100, 200, 600);
        QTest::newRow("hole page extra") << 6 << 16384 << 1 << QRect(899, 100, 201, 600);
        // Covers are not bound into the block and get no shadow. Photo-paper books have none on
        // normal pages either; their fold is checked in pageBlockEdgeAndFold().
        QTest::newRow("front cover") << 6 << 2 << 2 << QRect();
        QTest::newRow("back cover") << 6 << 4 << 1 << QRect();
        QTest::newRow("full cover") << 6 << 64 << 1 << QRect();
        QTest::newRow("photo paper, normal left") << 8 << 16 << 1 << QRect();
        QTest::newRow("photo paper, normal right") << 8 << 16 << 2 << QRect();
    }
    void bindingShadow()
    {
        QFETCH(int, id);
        QFETCH(int, type);
        QFETCH(int, alignment);
        QFETCH(QRect, shadow);
        const Properties page(ETProductType(id), type, alignment);
        const QImage image = painted(*configured(page), page, 26);
        COMPARE_NEAR_RECT(extentOf(image, Binding), shadow);
    }

    void pageBlockEdgeAndFold_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("fold");
        QTest::newRow("book, left") << 6 << 1 << false;
        QTest::newRow("book, right") << 6 << 2 << false;
        QTest::newRow("photo paper, left") << 8 << 1 << true;
        QTest::newRow("photo paper, right") << 8 << 2 << true;
    }
    void pageBlockEdgeAndFold()
    {
        QFETCH(int, id);
        QFETCH(int, alignment);
        QFETCH(bool, fold);
        // A cover: no binding shadow over the fold.
        const Properties page(ETProductType(id), 2, alignment);
        const QImage image = painted(*configured(page), page, 26);
        // The outer side is the left one for alignment 1 and the right one for 2, the fold lies on
        // the opposite side, and the checks below are mirrored accordingly.
        const bool left = alignment == 1;
        const QRect r = left ? QRect(100, 100, 1000, 600) : QRect(0, 100, 1000, 600);
        // The page-block edge on the outer side: four page edges and the block's edge.
        for (const int i : {0, 13, 26, 39, 52}) {
            // The lines are 13 apart and go outwards from the page: x 100, 87, 74, 61 and 48 for a
            // left page, 999, 1012, 1025, 1038 and 1051 for a right one.
            const int x = left ? r.left() - i : r.right() + i;
            QVERIFY2(isDarkAt(image, x, r.center().y()), qPrintable(QString::number(x)));
        }
        // Six units out lies between the first two lines. It must stay light, or a solid dark band
        // would pass the loop above.
        QVERIFY(!isDarkAt(image, left ? r.left() - 6 : r.right() + 6, r.center().y()));
        const int foldX = left ? r.right() : r.left();
        QCOMPARE(isDarkAt(image, foldX, r.center().y()), fold);
        QVERIFY(!isDarkAt(image, r.center().x(), r.center().y()));
    }

    void barcodeAndLogoOfTheBackCover_data()
    {
        // The distances run to the middle of each picture, and both are measured from the page's
        // bottom edge. Barcode: 599 - 190 = 409 and 699 - 100 - 80 = 519; logo: 599 - 300 = 299
        // and 699 - 150 - 20 = 529. For the booklet these become 699 - 200 - 80 = 419 and 699 -
        // 225 - 20 = 454.
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("logoFor");
        QTest::addColumn<QRect>("barcode");
        QTest::addColumn<QRect>("logo");
        // Barcode 380 x 160, centred on the page's horizontal centre (599),
        // 100 above its bottom edge (699), or 200 for a booklet; the 600 x 40
        // logo 150 above it (225 for a booklet), half hidden by the barcode.
        QTest::newRow("back cover, left") << 6 << 4 << 1 << 6 << QRect(409, 519, 380, 160)
                                          << QRect(299, 529, 600, 40);
        QTest::newRow("booklet") << 18 << 4 << 1 << 18 << QRect(409, 419, 380, 160) << QRect(299, 454, 600, 40);
        QTest::newRow("photo-paper book") << 8 << 4 << 1 << 8 << QRect(409, 519, 380, 160)
                                          << QRect(299, 529, 600, 40);
        // A left-aligned front cover is treated like the back cover, while a right-aligned back
        // cover two rows below gets nothing: page type and alignment have to fit together.
        QTest::newRow("front cover, left") << 6 << 2 << 1 << 6 << QRect(409, 519, 380, 160)
                                           << QRect(299, 529, 600, 40);
        QTest::newRow("logo of another book type") << 6 << 4 << 1 << 7 << QRect(409, 519, 380, 160) << QRect();
        QTest::newRow("back cover, right") << 6 << 4 << 2 << 6 << QRect() << QRect();
        QTest::newRow("normal page, left") << 6 << 16 << 1 << 6 << QRect() << QRect();
        // The theme does have a logo for type 7, so this row shows that the logo depends on the
        // product's cover barcode as well.
        QTest::newRow("no barcode on the cover") << 7 << 4 << 1 << 7 << QRect() << QRect();
    }
    void barcodeAndLogoOfTheBackCover()
    {
        QFETCH(int, id);
        QFETCH(int, type);
        QFETCH(int, alignment);
        QFETCH(int, logoFor);
        QFETCH(QRect, barcode);
        QFETCH(QRect, logo);
        Properties page(ETProductType(id), type, alignment);
        ETTheme theme;
        // The theme keeps its logos by book type. One row registers it for type 7 while the page
        // is of type 6, which would reveal a lookup that takes whatever logo there is. The size
        // given here, not that of the picture, is the painted one.
        theme.setLogo(logoFor, ETTheme::Logo {QImage(ETPlatformIndependent::instance()->resourcePath("logo.png")),
                                              QSize(600, 40)});
        page.setTheme(theme);
        const QImage image = painted(*configured(page), page, 26);
        COMPARE_NEAR_RECT(extentOf(image, Barcode), barcode);
        // The barcode covers columns 409 to 788 of the logo, but its ends from 299 and up to 898
        // stay visible, so the extent still is the full 600 x 40.
        COMPARE_NEAR_RECT(extentOf(image, LogoColour), logo);
    }

    // Calendar ----------------------------------------------------------

    void calendarGeometry_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QRect>("pageRect");
        // The surrounding is 200 wider and 100 higher than the page. A top page has the spare 100
        // above it and a bottom page below it, which puts the binding edge of either on the border
        // of the image. The other alignments tested share the height evenly, (700 - 600) / 2 = 50,
        // and start 50 from the left.
        QTest::newRow("top") << 16 << QRect(100, 100, 1400, 600);
        QTest::newRow("bottom") << 32 << QRect(100, 0, 1400, 600);
        QTest::newRow("left") << 1 << QRect(50, 50, 1400, 600);
        QTest::newRow("centre") << 64 << QRect(50, 50, 1400, 600);
    }
    void calendarGeometry()
    {
        QFETCH(int, alignment);
        QFETCH(QRect, pageRect);
        const Properties page(ETProductType(106), 16, alignment);
        const ETPhotoFunSurrounding* surrounding = configured(page);
        // The cast to the expected class also fails on null, so the calls below have an object to
        // work on.
        QVERIFY(dynamic_cast<const ETPhotoFunSurroundingCalendar*>(surrounding));
        QCOMPARE(surrounding->size(&page, 12), QSize(1600, 700));
        QCOMPARE(surrounding->pageRect(&page, 12), pageRect);
    }

    // Runs first of the calendar paintings: the hook picture is missing at
    // first and put in place between two paintings.
    void aMissingDecorationIsLookedForAgain()
    {
        // A decoration that could not be read must not be remembered as missing. This differs from
        // the frame's moulding textures, which are not read again during the run after a failure.
        // The file is renamed, not deleted, so that the same picture can return and the later hook
        // tests find it.
        const QString hook = ETPlatformIndependent::instance()->resourceDir() + "/decorations/20mm-hook-alpha.png";
        const QString aside = hook + ".aside";
        QVERIFY(QFile::rename(hook, aside));
        const Properties page(ETProductType(106), 16, 16);
        QVERIFY(extentOf(painted(*configured(page), page), Hook).isNull());
        QVERIFY(QFile::rename(aside, hook));
        // The page and its configured surrounding are the same as before; only the file has come
        // back.
        QVERIFY(!extentOf(painted(*configured(page), page), Hook).isNull());
    }

    void spiralOfThirteenLoops()
    {
        // Top page: the binding edge is its lower edge (699); the strip is
        // 13 x 30 + 12 x 54.6 = 1045 wide and 150 high, centred on (799, 699),
        // and only its upper half shows.
        const Properties top(ETProductType(106), 16, 16);
        const QImage image = painted(*configured(top), top);
        // The strip starts at 799 - 522 = 277 and 699 - 75 = 624. The page ends with row 699, so
        // rows 624 to 699 remain, which makes 76.
        COMPARE_NEAR_RECT(extentOf(image, CalendarLoop), QRect(277, 624, 1045, 76));
        // With an odd number of loops the middle one, at about 784 to 814, lies wholly behind the
        // hole at 769 to 828. The row thus has twelve runs in the loop colour and one in the hole
        // colour, 13 together.
        QCOMPARE(runsInRow(image, 660, CalendarLoop) + runsInRow(image, 660, Hole), 13);
        // Bottom page: the binding edge is its upper edge.
        const Properties bottom(ETProductType(106), 16, 32);
        // Here the strip would begin at 0 - 75, so the rows 0 to 74 are left: 75, one fewer than
        // on the top page.
        COMPARE_NEAR_RECT(extentOf(painted(*configured(bottom), bottom), CalendarLoop), QRect(277, 0, 1045, 75));
    }

    void spiralStripFollowsTheLoopCount()
    {
        const Properties simplex(ETProductType(106), 16, 16);
        const Properties duplex(ETProductType(107), 16, 16);
        // Painted only for its effect: if the strip of thirteen were kept for every calendar, the
        // next painting would be 1045 wide instead of 960.
        painted(*configured(simplex), simplex);
        // Twelve loops after thirteen: a strip of twelve, 960 wide.
        const QImage twelve = painted(*configured(duplex), duplex);
        COMPARE_NEAR_RECT(extentOf(twelve, CalendarLoop), QRect(319, 624, 960, 76));
        // No hole has to be added to the count: the duplex calendar has it at the far edge, and
        // row 660 crosses loops only.
        QCOMPARE(runsInRow(twelve, 660, CalendarLoop), 12);
        // The strip of 20 x 60 loops with gaps of 1.82 loop widths.
        const auto* calendar = dynamic_cast<const ETPhotoFunSurroundingCalendar*>(configured(simplex));
        QVERIFY(calendar);
        // 13 loops of 20 and 12 gaps of 36.4 make 696.8, cut to 696; 12 loops and 11 gaps make
        // 640.4, cut to 640. On the page the strip is stretched by 1.5 in width, so 20 becomes 30
        // and 36.4 becomes 54.6.
        QCOMPARE(calendar->spiralStrip(13).size(), QSize(696, 60));
        QCOMPARE(calendar->spiralStrip(12).size(), QSize(640, 60));
        // Thirteen is asked for again after twelve, so a strip kept from the previous call must
        // not be handed out for another count.
        const QImage strip = calendar->spiralStrip(13);
        QCOMPARE(strip.size(), QSize(696, 60));
        // The last loop starts at 12 * 56.4 = 676.8, the one before it ends near 640. Column 676
        // is therefore its first and column 660 lies in the gap, which has to stay transparent so
        // that the page shows through.
        QVERIFY(isColour(strip.pixel(676, 30), CalendarLoop));
        QCOMPARE(qAlpha(strip.pixel(660, 30)), 0);
    }

    void hookAndHole_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("hook");
        QTest::addColumn<QRect>("hole");
        // Simplex: the hole lies on the binding edge; duplex: on the other edge.
        QTest::newRow("simplex top") << 106 << 16 << true << QRect(769, 609, 60, 91);
        QTest::newRow("simplex bottom") << 106 << 32 << true << QRect(769, 0, 60, 150);
        QTest::newRow("duplex top") << 107 << 16 << false << QRect(769, 100, 60, 150);
        QTest::newRow("duplex bottom") << 107 << 32 << false << QRect(769, 509, 60, 91);
    }
    void hookAndHole()
    {
        QFETCH(int, id);
        QFETCH(int, alignment);
        QFETCH(bool, hook);
        QFETCH(QRect, hole);
        const Properties page(ETProductType(id), 16, alignment);
        const QImage image = painted(*configured(page), page);
        COMPARE_NEAR_RECT(extentOf(image, Hole), hole);
        // The hook (200 x 180 on the binding edge) shows between the loops
        // left of the hole; clipped to the page like the hole.
        const int edgeY = alignment == 16 ? 699 : 0;
        // Column 750 is free on a simplex page: the sixth loop ends near 730, the hole begins at
        // 769, and the hook, centred on 799, reaches from 699 to 898.
        QCOMPARE(isColourAt(image, 750, alignment == 16 ? 650 : 50, Hook), hook);
        QVERIFY(!isColourAt(image, 750, alignment == 16 ? 700 : edgeY - 1, Hook));
    }

    void onlyHangingCalendarsArePainted_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("alignment");
        // Being responsible and painting are separate: these pages still have a surrounding and
        // its full size, so the layout does not change, but not even the outline is drawn.
        QTest::newRow("one page, top") << 109 << 16;
        QTest::newRow("one page, bottom") << 109 << 32;
        QTest::newRow("simplex, centre") << 106 << 64;
        QTest::newRow("simplex, left") << 106 << 1;
    }
    void onlyHangingCalendarsArePainted()
    {
        QFETCH(int, id);
        QFETCH(int, alignment);
        const Properties page(ETProductType(id), 16, alignment);
        const ETPhotoFunSurrounding* surrounding = configured(page);
        QVERIFY(surrounding);
        QCOMPARE(surrounding->size(&page, 1), QSize(1600, 700));
        QVERIFY(isWhite(painted(*surrounding, page)));
    }

    void calendarOutline()
    {
        const Properties page(ETProductType(106), 16, 16);
        const QImage image = painted(*configured(page), page);
        QVERIFY(isDarkAt(image, 100, 300));
        // The page's last column is 1499, but QPainter::drawRect() with a thin pen sets its right
        // line at x + width, 1500. Either is accepted.
        QVERIFY(isDarkAt(image, 1499, 300) || isDarkAt(image, 1500, 300));
        QVERIFY(isDarkAt(image, 300, 100));
        QVERIFY(!isDarkAt(image, 300, 300));
        QVERIFY(!isDarkAt(image, 50, 300));
    }

    // College block, border, gift -------------------------------------------

    void collegeBlock_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QRect>("pageRect");
        QTest::addColumn<QRect>("spiral");
        QTest::addColumn<QRect>("barcode");
        // Five loops: 140 x (5 x 50 + 4 x 30), centred on the binding edge and not clipped.
        QTest::newRow("top") << 9 << 16 << QRect(100, 100, 800, 600) << QRect(30, 214, 140, 370) << QRect();
        // The bottom page always shows the 330 x 121 barcode, 100 above its bottom edge.
        QTest::newRow("bottom") << 9 << 32 << QRect(0, 100, 800, 600) << QRect(729, 214, 140, 370)
                                << QRect(234, 539, 330, 121);
        // The booklet's barcode lies lower, in rows 626 to 746, and so runs past the page's last
        // row, 699; like the spiral it is not clipped to the page.
        QTest::newRow("bottom, booklet") << 10 << 32 << QRect(0, 100, 800, 600) << QRect(729, 214, 140, 370)
                                         << QRect(234, 626, 330, 121);
        QTest::newRow("left") << 9 << 1 << QRect(0, 100, 800, 600) << QRect() << QRect();
    }
    void collegeBlock()
    {
        QFETCH(int, id);
        QFETCH(int, alignment);
        QFETCH(QRect, pageRect);
        QFETCH(QRect, spiral);
        QFETCH(QRect, barcode);
        const Properties page(ETProductType(id), 16, alignment);
        const ETPhotoFunSurrounding* surrounding = configured(page);
        // The product has no barcode on its cover, yet the bottom page shows one: the college
        // block must not make it depend on that setting.
        QVERIFY(!page.productType().hasBarcodeOnCover());
        QCOMPARE(surrounding->size(&page, 26), QSize(900, 800));
        QCOMPARE(surrounding->pageRect(&page, 26), pageRect);
        const QImage image = painted(*surrounding, page, 26);
        COMPARE_NEAR_RECT(extentOf(image, BlockLoop), spiral);
        COMPARE_NEAR_RECT(extentOf(image, Barcode), barcode);
        if (!spiral.isNull())
            QCOMPARE(runsInColumn(image, spiral.left() + 10, BlockLoop), 5);
    }

    void collegeBlockEdges()
    {
        // A top page has the page-block edge on its right side (beyond the
        // surrounding's 900 width but for its first line), a bottom page
        // three sides of its outline (none on its binding side).
        const Properties top(ETProductType(9), 16, 16);
        const QImage topImage = painted(*configured(top), top, 26);
        QVERIFY(isDarkAt(topImage, 899, 400));
        QVERIFY(isDarkAt(topImage, 400, 100));
        // Row 650 lies below the spiral, which ends at 583, so a dark pixel here could only come
        // from a line along the binding side. Row 150 further down is chosen in the same way,
        // above the spiral's start at 214.
        QVERIFY(!isDarkAt(topImage, 100, 650));
        const Properties bottom(ETProductType(9), 16, 32);
        const QImage bottomImage = painted(*configured(bottom), bottom, 26);
        QVERIFY(isDarkAt(bottomImage, 0, 400));
        QVERIFY(isDarkAt(bottomImage, 400, 100));
        QVERIFY(isDarkAt(bottomImage, 400, 699));
        QVERIFY(!isDarkAt(bottomImage, 799, 150));
    }

    void borderIsPageSized()
    {
        const Properties page(ETProductType(11), 16, 1);
        const ETPhotoFunSurrounding* surrounding = configured(page);
        QVERIFY(dynamic_cast<const ETPhotoFunSurroundingBorder*>(surrounding));
        // The border adds no margin, so surrounding and page coincide.
        QCOMPARE(surrounding->size(&page, 26), QSize(500, 300));
        QCOMPARE(surrounding->pageRect(&page, 26), QRect(0, 0, 500, 300));
        const QImage image = painted(*surrounding, page, 26);
        QVERIFY(isDarkAt(image, 0, 150));
        // The lines have to lie inside the page, on column 499 and row 299: one at 500 or 300
        // would fall off the image, which is exactly page-sized.
        QVERIFY(isDarkAt(image, 499, 150));
        QVERIFY(isDarkAt(image, 250, 299));
        QVERIFY(!isDarkAt(image, 250, 150));
    }

    void giftGeometry_data()
    {
        QTest::addColumn<QString>("gift");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("pageRect");
        // The 1000 x 800 mock-up with its page at (200, 100, 600, 600).
        QTest::newRow("square page, scaled") << "KISSEN" << QSize(2000, 1600) << QRect(400, 200, 1200, 1200);
        QTest::newRow("wide page, stretched") << "POSTKARTE" << QSize(4000, 1600) << QRect(800, 200, 2400, 1200);
        QTest::newRow("small page") << "BECHER" << QSize(500, 400) << QRect(100, 50, 300, 300);
        // Without a mock-up picture there is nothing to scale and the surrounding is the page
        // itself. A page without width gives an empty size and rectangle.
        QTest::newRow("without a picture") << "MAUSPAD" << QSize(400, 300) << QRect(0, 0, 400, 300);
        QTest::newRow("page without width") << "BAND" << QSize(0, 0) << QRect(0, 0, 0, 0);
    }
    void giftGeometry()
    {
        QFETCH(QString, gift);
        QFETCH(QSize, size);
        QFETCH(QRect, pageRect);
        const Properties page(ETProductType(gift), 16, 1);
        // A gift is asked for as page 0 of 1, unlike the book pages, which use the helper's
        // defaults.
        const auto* surrounding = dynamic_cast<const ETPhotoFunSurroundingGift*>(configured(page, 0, 1));
        QVERIFY(surrounding);
        QCOMPARE(surrounding->size(&page, 1), size);
        QCOMPARE(surrounding->pageRect(&page, 1), pageRect);
        QCOMPARE(surrounding->pageOffset(&page, 1), pageRect.topLeft());
    }

    void giftPainting()
    {
        const Properties mug(ETProductType(QStringLiteral("BECHER")), 16, 1);
        const ETPhotoFunSurrounding* mockup = configured(mug, 0, 1);
        QVERIFY(mockup->isOnTop());
        const QImage withPicture = painted(*mockup, mug, 1);
        // The whole picture over the whole surrounding, with its outline.
        COMPARE_NEAR_RECT(extentOf(withPicture, Mockup), QRect(0, 0, 500, 400));
        // The mock-up's orange is light, so a dark pixel on column 0 belongs to the outline and
        // not to the picture.
        QVERIFY(isDarkAt(withPicture, 0, 200));

        const Properties pad(ETProductType(QStringLiteral("MAUSPAD")), 16, 1);
        const ETPhotoFunSurrounding* alone = configured(pad, 0, 1);
        // Without a picture the surrounding is not on top, which places it in the layer under the
        // page. It then consists of the outline alone.
        QVERIFY(!alone->isOnTop());
        const QImage outline = painted(*alone, pad, 1);
        QVERIFY(extentOf(outline, Mockup).isNull());
        QVERIFY(isDarkAt(outline, 0, 150));
        QVERIFY(!isDarkAt(outline, 200, 150));

        const Properties ribbon(ETProductType(QStringLiteral("BAND")), 16, 1);
        // The ribbon's surrounding measures 0 x 0; painting it has to return without drawing
        // anything.
        QVERIFY(isWhite(painted(*configured(ribbon, 0, 1), ribbon, 1)));
    }

private:
    // Names the class for comparisons, so that a failure prints which class came instead of a bare
    // false.
    static QString classNameOf(const ETPhotoFunSurrounding* surrounding)
    {
        // The most derived class first.
        if (dynamic_cast<const ETPhotoFunSurroundingPhotoPaperBook*>(surrounding))
            return QStringLiteral("ETPhotoFunSurroundingPhotoPaperBook");
        // This cast also succeeds for a photo-paper book; placed before the check above, it would
        // report that class as a plain book.
        if (dynamic_cast<const ETPhotoFunSurroundingBook*>(surrounding))
            return QStringLiteral("ETPhotoFunSurroundingBook");
        if (dynamic_cast<const ETPhotoFunSurroundingGift*>(surrounding))
            return QStringLiteral("ETPhotoFunSurroundingGift");
        if (dynamic_cast<const ETPhotoFunSurroundingBorder*>(surrounding))
            return QStringLiteral("ETPhotoFunSurroundingBorder");
        if (dynamic_cast<const ETPhotoFunSurroundingCalendar*>(surrounding))
            return QStringLiteral("ETPhotoFunSurroundingCalendar");
        if (dynamic_cast<const ETPhotoFunSurroundingFrame*>(surrounding))
            return QStringLiteral("ETPhotoFunSurroundingFrame");
        if (dynamic_cast<const ETPhotoFunSurroundingCollegeBlock*>(surrounding))
            return QStringLiteral("ETPhotoFunSurroundingCollegeBlock");
        // Reached for a null pointer, the factory's answer to an unknown kind, and for a class not
        // listed above.
        return QString();
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included at its end,
// after the class, to supply the code behind Q_OBJECT.
ZELK_TEST_MAIN(TestSurroundings)
#include "tst_surroundings.moc"
