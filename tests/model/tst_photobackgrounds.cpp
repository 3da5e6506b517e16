/*
 * Checks photo backgrounds: where they lie in a spread, how their photo is cropped and how they
 * are saved and created. A background belongs to a parent page but may be placed on another page
 * of the same spread, and its rectangle comes from the page geometry and not from the caller. The
 * tests therefore build pages, join them in a bundle and ask the background for its position.
 * Later tests resize a page, restore a memento and turn a rotated picture frame into a background.
 */
#include "PageTestSupport.h"
#include "PictureTestSupport.h"
#include "ZelkTest.h"

#include "ETFotoBookPageBundle.h"
#include "ETMementoImageBackground.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunImageBackground.h"

#include <memory>

using namespace PageTestSupport;
using namespace PictureTestSupport;

namespace {

// A page whose size can change, as when the product's format changes.
class ResizablePage : public ETPhotoFunPage
{
public:
    ResizablePage(const QSize& usable, const ETPhotoFunMargins& bleed)
        : ETPhotoFunPage(nullptr, NORMALPAGE), myGeometry(usable, bleed, ETPhotoFunMargins(), 1, 0)
    {
    }
    ETPhotoFunPageGeometry pageGeometry() const override { return myGeometry; }
    // Only swaps the geometry and tells no area about it. A test has to call setPosition on the
    // background afterwards, with the old size, to have the photo cropped again.
    void resize(const QSize& usable, const ETPhotoFunMargins& bleed)
    {
        myGeometry = ETPhotoFunPageGeometry(usable, bleed, ETPhotoFunMargins(), 1, 0);
    }

private:
    ETPhotoFunPageGeometry myGeometry;
};

// Four different values, so that a mix-up of sides shows in the results. A background that
// includes the bleed starts at (-20, -30), left and above the usable area.
const ETPhotoFunMargins Bleed{30, 40, 20, 10}; // top, bottom, left, right

} // namespace

class TestPhotoBackgrounds : public QObject
{
    Q_OBJECT

private slots:
    void wholeSpreadAndPagesOutsideSpreadsCoverTheSpread()
    {
        TestPage left(QSize(2000, 1500), NORMALPAGE, Bleed);
        TestPage right(QSize(2000, 1500), NORMALPAGE, Bleed);
        ETFotoBookPageBundle bundle;
        bundle.appendPages({&left, &right});
        ETPhotoFunImageBackground whole(&right, true, 1);
        QCOMPARE(whole.backgroundPosition(), BUNDLE);
        QCOMPARE(whole.areaType(), uint(IMAGEBACKGROUNDAREA));
        // The parent stays the page given to the constructor, while the position is expressed on
        // the first page of the spread. Code that needs the place must ask the position, not the
        // parent.
        QCOMPARE(whole.parentPage(), &right);
        // The spread with its bleed on every side, from the first page's bleed on.
        QCOMPARE(whole.position().page(), &left);
        QCOMPARE(whole.position().rect(), QRect(QPoint(-20, -30), bundle.outerSize()));
        QVERIFY(whole.intersects(&left));
        QVERIFY(whole.intersects(&right));
        // A page in no page list has alignment 8: its background takes the whole spread.
        TestPage alone(QSize(1000, 1000));
        ETPhotoFunImageBackground single(&alone, false, 1);
        QCOMPARE(single.backgroundPosition(), BUNDLE);
        // This page has no bleed, so the rectangle starts at (0, 0).
        QCOMPARE(single.position().rect(), QRect(QPoint(0, 0), alone.fullSize()));
    }

    void sidesOfATwoPageSpread_data()
    {
        QTest::addColumn<int>("side");
        // An index into the pages array of the test: 0 for the left page, 1 for the right one.
        QTest::addColumn<int>("placedOn");
        QTest::newRow("left or top") << int(LEFT_OR_TOP) << 0;
        QTest::newRow("right or bottom") << int(RIGHT_OR_BOTTOM) << 1;
    }

    void sidesOfATwoPageSpread()
    {
        QFETCH(int, side);
        QFETCH(int, placedOn);
        TestPage left(QSize(2000, 1500), NORMALPAGE, Bleed);
        TestPage right(QSize(2000, 1500), NORMALPAGE, Bleed);
        ETFotoBookPageBundle bundle;
        bundle.appendPages({&left, &right});
        ETPhotoFunPage* pages[] = {&left, &right};
        // The parent is the left page on both rows, so on the second row the side alone moves the
        // background to the right page.
        ETPhotoFunImageBackground background(&left, side, 1);
        const ETPhotoFunPosition position = background.position();
        QCOMPARE(position.page(), pages[placedOn]);
        QCOMPARE(position.rect(), QRect(QPoint(-20, -30), left.fullSize()));
        QCOMPARE(position.zPosition(), 1);
        QCOMPARE(background.intersects(pages[placedOn]), true);
        // 1 - placedOn is the other page, which a one-sided background must not touch.
        QCOMPARE(background.intersects(pages[1 - placedOn]), false);
    }

    void spineBackgroundNeedsAMiddlePage()
    {
        TestPage back(QSize(2000, 1500), BACKCOVER, Bleed);
        TestPage front(QSize(2000, 1500), FRONTCOVER, Bleed);
        ETFotoBookPageBundle twoPages;
        twoPages.appendPages({&back, &front});
        // The recorder has to exist before the calls whose messages it should catch.
        ZelkTest::MessageRecorder messages;
        // Two pages leave nothing between them, so this background has no page to lie on: its
        // position is null and it meets neither page.
        ETPhotoFunImageBackground centre(&back, int(CENTER_OR_SPINE), 1);
        QCOMPARE(centre.position().page(), nullptr);
        QVERIFY(!centre.intersects(&back));
        QVERIFY(!centre.intersects(&front));
        // Asking about a null page is allowed; it answers false and logs a message.
        QVERIFY(!centre.intersects(nullptr));
        QVERIFY(messages.contains(QStringLiteral("ETPhotoFunImageBackground::intersects(NULL) has been called.")));

        TestPage first(QSize(2000, 1500), BACKCOVER, Bleed);
        TestPage spine(QSize(100, 1500), SPINE, Bleed);
        TestPage last(QSize(2000, 1500), FRONTCOVER, Bleed);
        ETFotoBookPageBundle cover;
        cover.appendPages({&first, &spine, &last});
        // With a third page in the middle, the same side is placed there, and the rectangle takes
        // the size of the spine, usable width 100, and not that of the parent page.
        ETPhotoFunImageBackground onSpine(&first, int(CENTER_OR_SPINE), 1);
        QCOMPARE(onSpine.position().page(), &spine);
        QCOMPARE(onSpine.position().rect(), QRect(QPoint(-20, -30), spine.fullSize()));
        QVERIFY(onSpine.intersects(&spine));
        QVERIFY(!onSpine.intersects(&first));
    }

    void withoutParentPageThePositionIsNull()
    {
        ZelkTest::MessageRecorder messages;
        ETPhotoFunImageBackground orphan(nullptr, true, 1);
        // position() logs the message and returns a position without a page, so callers must check
        // the page before using it.
        QCOMPARE(orphan.position().page(), nullptr);
        QVERIFY(messages.contains(
            QStringLiteral(" Fehler ETPhotoFunImageBackground::position(), konnte keine parentPage finden. ")));
    }

    void pageSizeChangeRecropsThePhoto()
    {
        ResizablePage page(QSize(1500, 1000), ETPhotoFunMargins());
        auto picture = pictureOfSize(QSize(3000, 2000));
        ETPhotoFunImageBackground background(&page, false, 1);
        background.setAndFitImage(picture.get());
        // The photo of 3000 x 2000 fills the page of 1500 x 1000 at 1500 / 3000 = 0.5.
        QCOMPARE(background.photoScale(), 0.5);
        const QRectF visible = background.visibleImageRect();
        // Taken before the resize, since setPosition needs the former size to work out which part
        // of the photo was visible.
        const QSize old = background.position().size();
        // Twice the size in both directions: the same part of the photo stays visible.
        page.resize(QSize(3000, 2000), ETPhotoFunMargins());
        background.setPosition(ETPhotoFunPosition(&page, QRect(5, 5, 10, 10), 0, 1), old);
        QCOMPARE(background.position().rect(), QRect(0, 0, 3000, 2000)); // the given position is ignored
        // The page doubled, so the scale goes from 0.5 to 1.0 and the visible part of the photo
        // does not change.
        QCOMPARE(background.photoScale(), 1.0);
        QCOMPARE(background.visibleImageRect(), visible);
        // Narrower only: the middle of the photo stays.
        page.resize(QSize(1500, 2000), ETPhotoFunMargins());
        background.setPosition(ETPhotoFunPosition(), QSize(3000, 2000));
        // At scale 1.0 the page shows 1500 of the photo's 3000 pixels in width. The rest is cut
        // evenly on both sides, (3000 - 1500) / 2 = 750, and the full height of 2000 remains.
        QCOMPARE(background.visibleImageRect(), QRectF(750, 0, 1500, 2000));
    }

    void mementoKeepsPhotoCropAndSide()
    {
        TestPage left(QSize(2000, 1500), NORMALPAGE, Bleed);
        TestPage right(QSize(2000, 1500), NORMALPAGE, Bleed);
        ETFotoBookPageBundle bundle;
        bundle.appendPages({&left, &right});
        auto picture = pictureOfSize(QSize(3000, 2000));
        ETPhotoFunImageBackground background(&left, int(RIGHT_OR_BOTTOM), 1);
        background.setAndFitImage(picture.get());
        // Set before saving, so that the 0 in the memento shows the flags were left out and not
        // merely unset.
        background.setFlags(1);
        // The caller owns the memento, hence the unique_ptr; typed below is just another view of
        // the same object.
        std::unique_ptr<ETMementoArea> saved(background.createMemento());
        QCOMPARE(saved->flags(), 0);
        auto* typed = dynamic_cast<ETMementoImageBackground*>(saved.get());
        QVERIFY(typed);
        QCOMPARE(typed->backgroundPosition(), int(RIGHT_OR_BOTTOM));
        const QPointF topLeft = background.photoTopLeft();
        // Empties the background first, so that the photo and its crop can only come back from the
        // memento.
        background.clearContent();
        background.setMemento(saved.get());
        QCOMPARE(background.image(), picture.get());
        QCOMPARE(background.photoTopLeft(), topLeft);
        QCOMPARE(background.position().page(), &right);
        // The memento carries no flags; the area keeps its own.
        QCOMPARE(background.flags(), 1);
        // Restoring loses nothing a memento holds: one made afterwards equals the first.
        std::unique_ptr<ETMementoArea> again(background.createMemento());
        QVERIFY(again->equals(saved.get()));
    }

    void backgroundFromATurnedFrame_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<bool>("samePicture");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<int>>("quadrants");
        // Each list names the source quadrant now found at top left, top right, bottom left and
        // bottom right. After a clockwise turn the old bottom left (2) is at top left and the old
        // top left (0) at top right, which gives 2, 0, 3, 1.
        const QList<int> upright{0, 1, 2, 3};
        const QList<int> clockwise{2, 0, 3, 1};
        const QList<int> half{3, 2, 1, 0};
        const QList<int> counterClockwise{1, 3, 0, 2};
        QTest::newRow("0") << 0 << true << QSize(1600, 1200) << upright;
        // A slightly tilted frame does not turn the photo: 70 still counts as upright and 80 as a
        // quarter turn. 290 is the mirror case, 70 the other way.
        QTest::newRow("70 keeps the picture") << 70 << true << QSize(1600, 1200) << upright;
        QTest::newRow("80 turns clockwise") << 80 << false << QSize(1200, 1600) << clockwise;
        QTest::newRow("90 turns clockwise") << 90 << false << QSize(1200, 1600) << clockwise;
        QTest::newRow("180 turns twice") << 180 << false << QSize(1600, 1200) << half;
        QTest::newRow("270 turns back once") << 270 << false << QSize(1200, 1600) << counterClockwise;
        // Negative angles are brought into the full circle first: -90 + 360 = 270.
        QTest::newRow("-90 as 270") << -90 << false << QSize(1200, 1600) << counterClockwise;
        QTest::newRow("290 keeps the picture") << 290 << true << QSize(1600, 1200) << upright;
    }

    void backgroundFromATurnedFrame()
    {
        QFETCH(int, rotation);
        QFETCH(bool, samePicture);
        QFETCH(QSize, size);
        QFETCH(QList<int>, quadrants);
        TestPage page(QSize(3000, 2000));
        ETImage* picture = quadrantPicture(QSize(1600, 1200));
        QVERIFY(picture);
        auto* frame = new ETPhotoFunImage(ETPhotoFunPosition(&page, QRect(100, 100, 800, 600), rotation, 1), 1);
        page.addArea(frame, true);
        frame->setAndFitImage(picture);
        // An older photo background of the page gives way.
        page.setImageBackground(picture, false, true);
        QCOMPARE(page.areas().filterByType(IMAGEBACKGROUNDAREA).size(), 1);

        auto* made = dynamic_cast<ETPhotoFunImageBackground*>(page.imageBackgroundFromArea(frame, false));
        QVERIFY(made);
        QCOMPARE(page.areas().filterByType(IMAGEBACKGROUNDAREA), ETPhotoFunAreaList({made}));
        QCOMPARE(made->zPosition(), 0);
        // Without a turn the background shares the frame's picture. With one it gets a picture of
        // its own, so the frame's picture is not altered.
        QCOMPARE(made->image() == picture, samePicture);
        QCOMPARE(made->image()->size(), size);
        // Orientation 1 together with the quadrants read from the file shows that the pixels
        // themselves were turned; a viewer has nothing left to rotate.
        QCOMPARE(made->image()->orientation(), 1);
        QCOMPARE(quadrantsOf(made->image()->absoluteFilePath()), quadrants);
        // The crop of the frame is not carried over: the photo starts at the smallest scale the
        // background permits.
        QCOMPARE(made->photoScale(), made->minimumScale());
    }
};

ZELK_TEST_MAIN(TestPhotoBackgrounds)
#include "tst_photobackgrounds.moc"
