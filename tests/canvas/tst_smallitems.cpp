// The canvas items of calendar, clipart, placeholder and cut-out areas:
// their geometry, what each paints under which render flags, the clipart's
// screen cache, and what a click, a double click or a drop does.
#include "CanvasTestSupport.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETCalendariumParameters.h"
#include "ETDecorationClipart.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsImageCache.h"
#include "ETGraphicsItemBorder.h"
#include "ETGraphicsScene.h"
#include "ETGraphicsItemCalendarium.h"
#include "ETGraphicsItemClipart.h"
#include "ETGraphicsItemDummy.h"
#include "ETGraphicsItemHole.h"
#include "ETGraphicsItemHoleBackside.h"
#include "ETMacroEditContent.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunClipart.h"
#include "ETPhotoFunDummy.h"
#include "ETPhotoFunHole.h"
#include "ETPhotoFunHoleBackside.h"
#include "ETThematicCategorySet.h"
#include "ETGraphicsItemText.h"
#include "ETPhotoFunText.h"
#include "ETPlatformIndependent.h"

#include <QTextCursor>
#include <QTextDocument>

#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

using namespace CanvasTestSupport;

namespace {

// Paints the item alone into a transparent image of its size, its bounding
// rectangle on the image, with the render flags.
QImage paintItem(QGraphicsItem* item, int flags, const QColor& pen = Qt::black)
{
    const QRectF r = item->boundingRect();
    QImage image(r.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The flags travel on the painter, the only way they reach paint() here, so they must be
    // applied before the item is painted.
    ETRenderFlags::apply(&painter, flags);
    painter.setPen(pen);
    // Moves the top-left corner of the bounding rectangle to pixel (0, 0), so the pixel positions
    // in the tests count from the item's own corner.
    painter.translate(-r.topLeft());
    QStyleOptionGraphicsItem option;
    item->paint(&painter, &option, nullptr);
    painter.end();
    return image;
}

// Counts every pixel with an alpha above 0, including half-transparent ones, so a result of 0
// means that nothing at all was painted.
int opaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return count;
}

} // namespace

class TestSmallItems : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before the tests, and none of them runs if it fails.
    void initTestCase()
    {
        // Calendar names and the warning symbol are resources.
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        ETPlatformIndependent::instance()->setUseWriteableResourceDir(false);
    }

    void calendarItemSitsOnTheAreasCorner()
    {
        Page page(QSize(2000, 1500));
        // The odd width of 101 is deliberate input: its half truncates to 50 rather than 50.5,
        // which tells the item's integer centre from an exact one.
        ETPhotoFunCalendarium calendar(ETPhotoFunPosition(&page, QRect(100, 200, 101, 60), 30, 1001),
                                       ETCalendariumParameters());
        auto* item = dynamic_cast<ETGraphicsItemCalendarium*>(calendar.graphicsItem());
        QVERIFY(item);
        const QRect rect = calendar.position().rect();
        // The origin is the unrotated top-left corner; the item turns about
        // the centre with truncated halves.
        QTransform expected;
        expected.translate(rect.x(), rect.y());
        // Each QTransform call takes effect before those made earlier, so a point is first moved
        // by (-50, -30), then rotated, then moved back and finally placed on the page. The item's
        // point (50, 30) therefore lands on (150, 230) whatever the angle.
        expected.translate(rect.width() / 2, rect.height() / 2);
        expected.rotate(30);
        expected.translate(-(rect.width() / 2), -(rect.height() / 2));
        QCOMPARE(item->transform(), expected);
        QCOMPARE(item->boundingRect(), QRectF(QPointF(0, 0), QSizeF(rect.size())));
        QCOMPARE(item->size(), rect.size());
        // Above picture items, whose z-values are 2z + 1 for z up to 400.
        QCOMPARE(item->zValue(), 1001.0);
        QVERIFY(item->toolTip().isEmpty());
        QVERIFY(!item->border()->isVisible());
    }

    void paintsUnderItsFlags_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("painted");
        // Synchronous is part of all the flag sets, so the rows differ only in Content and
        // TextOnly.
        const int content = ETRenderFlags::Content | ETRenderFlags::Synchronous;
        const char* names[] = {"calendar", "clipart", "placeholder", "back side"};
        for (int kind = 0; kind < 4; ++kind) {
            QTest::addRow("%s, content", names[kind]) << kind << content << true;
            QTest::addRow("%s, nothing", names[kind]) << kind << int(ETRenderFlags::Synchronous) << false;
            // Calendars belong to the text output; the others do not.
            QTest::addRow("%s, text only", names[kind])
                << kind << int(ETRenderFlags::TextOnly | ETRenderFlags::Synchronous) << (kind == 0);
            // TextOnly outweighs Content: the clipart, the placeholder and the back side, which
            // paint with Content alone, must stay blank when both are set.
            QTest::addRow("%s, content and text only", names[kind])
                << kind << (content | ETRenderFlags::TextOnly) << (kind == 0);
        }
    }

    void paintsUnderItsFlags()
    {
        QFETCH(int, kind);
        QFETCH(int, flags);
        QFETCH(bool, painted);
        Page page(QSize(2000, 1500));
        const ETPhotoFunPosition position(&page, QRect(0, 0, 300, 200), 0, 1);
        // Declared before the area that is given its address, so it is destroyed after that area.
        ETDecorationClipart red(ETThematicCategorySet(), QFileInfo(ZelkTest::fixture("canvas/redsquare.svg")));
        std::unique_ptr<ETPhotoFunArea> area;
        // The numbers are the indexes of the names in the data function, so both lists must keep
        // the same order.
        switch (kind) {
        case 0:
            area = std::make_unique<ETPhotoFunCalendarium>(position, ETCalendariumParameters());
            break;
        case 1: {
            auto clipart = std::make_unique<ETPhotoFunClipart>(position, 1);
            clipart->setClipart(&red);
            area = std::move(clipart);
            break;
        }
        case 2:
            area = std::make_unique<ETPhotoFunDummy>(position, 1);
            break;
        default:
            area = std::make_unique<ETPhotoFunHoleBackside>(position);
            break;
        }
        const QImage image = paintItem(area->graphicsItem(), flags);
        QCOMPARE(opaquePixels(image) > 0, painted);
        // For the clipart, painting something is not enough: the centre of the 300 x 200 image
        // must show the red of the fixture, not a substitute.
        if (kind == 1 && painted)
            QCOMPARE(image.pixelColor(150, 100), QColor(Qt::red));
    }

    void placeholderIsAWhiteBoxWithAnOutline()
    {
        Page page(QSize(2000, 1500));
        ETPhotoFunDummy dummy(&page, QRect(0, 0, 100, 60), 0, 1);
        auto* item = dynamic_cast<ETGraphicsItemDummy*>(dummy.graphicsItem());
        QVERIFY(item);
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsSelectable));
        // A blue pen shows that the outline takes its colour from the painter, since the black
        // default would also match a fixed black.
        const QImage image = paintItem(item, ETRenderFlags::Content, Qt::blue);
        QCOMPARE(image.pixelColor(50, 30), QColor(Qt::white));
        // All four sides carry the outline in the painter's pen colour.
        for (const QPoint& edge : {QPoint(0, 30), QPoint(50, 0), QPoint(99, 30), QPoint(50, 59)}) {
            // The limits leave room for a blended edge but reject both failures: a white pixel has
            // red 255, and a transparent one has blue 0. The points at 99 and 59 are the last
            // column and row, so the outline must stay inside the bounding rectangle.
            const QColor c = image.pixelColor(edge);
            QVERIFY2(c.blue() > 100 && c.red() < 100, qPrintable(QStringLiteral("%1,%2").arg(edge.x()).arg(edge.y())));
        }
    }

    void clipartIsCachedOnScreenOnly()
    {
        Page page(QSize(2000, 1500));
        ETDecorationClipart red(ETThematicCategorySet(), QFileInfo(ZelkTest::fixture("canvas/redsquare.svg")));
        ETPhotoFunClipart clipart(ETPhotoFunPosition(&page, QRect(0, 0, 300, 200), 0, 1), 1);
        clipart.setClipart(&red);
        auto* item = dynamic_cast<ETGraphicsItemClipart*>(clipart.graphicsItem());
        QVERIFY(item);
        ETGraphicsImageCache* cache = ETGraphicsImageCache::instance();
        const QSize size(300, 200);

        paintItem(item, ETRenderFlags::Content | ETRenderFlags::Synchronous);
        // Without the Screen flag the clipart is painted but nothing is stored. This has to be
        // checked before the screen painting below, which fills the same entry.
        QVERIFY(cache->image(&clipart, 1, size).isNull());

        const QImage shown = paintItem(item, ETRenderFlags::Content | ETRenderFlags::Screen | ETRenderFlags::Synchronous);
        // The picture is looked up by the item's size but stored at one and a half times that: 300
        // x 200 becomes 450 x 300.
        QCOMPARE(cache->image(&clipart, 1, size).size(), QSize(450, 300));
        QCOMPARE(shown.pixelColor(150, 100), QColor(Qt::red));

        // A content change drops the cached picture.
        clipart.emitContentChanged();
        QVERIFY(cache->image(&clipart, 1, size).isNull());
    }

    void backSideFrameIsInset()
    {
        Page page(QSize(2000, 1500));
        ETPhotoFunHoleBackside backside(&page, QRect(0, 0, 100, 80), 0);
        auto* item = dynamic_cast<ETGraphicsItemHoleBackside*>(backside.graphicsItem());
        QVERIFY(item);
        QCOMPARE(item->toolTip(), QStringLiteral("Bitte wechseln Sie zur nächsten Seite"));
        const QImage image = paintItem(item, ETRenderFlags::Content);
        // Width 6 about the rectangle shrunk by 5: from 2 to 8 inside the edge.
        QCOMPARE(qAlpha(image.pixel(0, 40)), 0);
        QCOMPARE(image.pixelColor(5, 40), QColor(Qt::gray));
        QCOMPARE(image.pixelColor(94, 40), QColor(Qt::gray));
        QCOMPARE(qAlpha(image.pixel(50, 40)), 0);
    }

    void holeShowsThePageBehindIt()
    {
        Page front(QSize(2000, 1500));
        Page back(QSize(2000, 1500));
        ETFotoBookPageBundle frontSpread;
        frontSpread.appendPages(ETPhotoFunPageList({&front}));
        ETFotoBookPageBundle backSpread;
        backSpread.appendPages(ETPhotoFunPageList({&back}));
        // Fills the whole back page, so whichever part of that page the hole shows is green.
        auto* behind = new ProbeArea(&back, QRect(0, 0, 2000, 1500));
        behind->item()->fill = Qt::green;
        back.addArea(behind, false);
        auto* hole = new ETPhotoFunHole(&front, QRect(500, 500, 200, 100), 0);
        front.addArea(hole, false);
        hole->setHolePage(&back);
        auto* item = dynamic_cast<ETGraphicsItemHole*>(hole->graphicsItem());
        QVERIFY(item);

        const QImage image = paintItem(item, ETRenderFlags::Content);
        // The middle of the hole shows what lies behind it, while the pixel near its left edge is
        // grey: the frame is drawn over the page behind and not hidden by it.
        QCOMPARE(image.pixelColor(100, 50), QColor(Qt::green));
        QCOMPARE(image.pixelColor(1, 50), QColor(Qt::gray));
    }

    void holeWithoutPageDrawsItsFrame()
    {
        Page front(QSize(2000, 1500));
        // This area is a local that is never handed to the page with addArea, unlike the areas
        // created with new, and it is destroyed before the page it refers to.
        ETPhotoFunHole hole(&front, QRect(0, 0, 200, 100), 0);
        const QImage image = paintItem(hole.graphicsItem(), ETRenderFlags::Content);
        QCOMPARE(image.pixelColor(1, 50), QColor(Qt::gray));
        // With no page to show, the middle stays transparent and is not filled with a substitute
        // colour.
        QCOMPARE(qAlpha(image.pixel(100, 50)), 0);
    }

    void holeClickShowsTheHolePage()
    {
        RecordingController controller;
        Page front(QSize(2000, 1500));
        Page back(QSize(2000, 1500));
        ETFotoBookPageBundle spread;
        spread.appendPages(ETPhotoFunPageList({&front}));
        auto* hole = new ETPhotoFunHole(&front, QRect(500, 500, 200, 100), 0);
        front.addArea(hole, false);
        hole->setHolePage(&back);
        QGraphicsItem* item = hole->graphicsItem();
        // The item could be selected, which gives meaning to the later check that the press leaves
        // it unselected.
        QVERIFY(item->flags() & QGraphicsItem::ItemIsSelectable);

        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setButton(Qt::LeftButton);
        press.setScenePos(QPointF(600, 550));
        // Delivers the press straight to the item, without the scene searching for what lies under
        // the point. QGraphicsScene delivers only to items of its own, which is why the hole was
        // added to a page of this spread.
        spread.scene()->sendEvent(item, &press);
        // One press gives exactly one command. The back page belongs to no bundle here, and the
        // command is still issued.
        QCOMPARE(controller.receivedCommands(), QStringList{QStringLiteral("gotoPage")});
        QVERIFY(!item->isSelected());

        QMimeData data;
        data.setText(QStringLiteral("file:///tmp/x.jpg"));
        for (QGraphicsItem* target : {item}) {
            QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
            drop.setMimeData(&data);
            // Starting out accepted, the event ends up refused only if the item actively ignores
            // it.
            drop.setAccepted(true);
            spread.scene()->sendEvent(target, &drop);
            QVERIFY(!drop.isAccepted());
        }
    }

    void calendarDoubleClickEditsTheCalendar()
    {
        Page page(QSize(2000, 1500));
        ETPhotoFunCalendarium calendar(ETPhotoFunPosition(&page, QRect(0, 0, 300, 200), 0, 1),
                                       ETCalendariumParameters());
        QList<ETPhotoFunCalendarium*> asked;
        // Stands in for the calendar dialog, which would wait for a user. It notes which area was
        // asked about and returns false without filling in the answer.
        ETMacroEditContent::setCalendarDialogRunner(
            [&asked](ETPhotoFunCalendarium* area, ETMacroEditContent::CalendarAnswer*) {
                asked << area;
                return false;
            });
        QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseDoubleClick);
        click.setButton(Qt::LeftButton);
        // A plain QGraphicsScene is enough, because the item only has to belong to the scene that
        // sends it the event.
        QGraphicsScene scene;
        scene.addItem(calendar.graphicsItem());
        scene.sendEvent(calendar.graphicsItem(), &click);
        // A scene deletes the items it still holds when it is destroyed, and this one goes before
        // the calendar. Taking the item out first leaves it to its area.
        scene.removeItem(calendar.graphicsItem());
        // The runner holds a reference to the local list, so it must not stay installed after this
        // test returns.
        ETMacroEditContent::setCalendarDialogRunner(nullptr);
        QCOMPARE(asked, QList<ETPhotoFunCalendarium*>({&calendar}));
    }

    void pageWithEveryKindOfItem()
    {
        // One page as the editor shows it: a text being edited with a marked
        // word, an empty and an overflowing text, a clipart, a calendar and a placeholder.
        Page page(QSize(2000, 1500));
        ETFotoBookPageBundle spread;
        spread.appendPages(ETPhotoFunPageList({&page}));
        ETDecorationClipart red(ETThematicCategorySet(), QFileInfo(ZelkTest::fixture("canvas/redsquare.svg")));
        auto* edited = new ETPhotoFunText(ETPhotoFunPosition(&page, QRect(50, 50, 900, 300), 0, 1), 1,
                                          QStringLiteral("<p style=\"font-size:60pt\">Ein Hauss am See</p>"), 0);
        page.addArea(edited, false);
        // Positions 4 to 9 of "Ein Hauss am See", with the end excluded, are the misspelt word
        // "Hauss".
        underlineInRed(edited->document(), 4, 9, QTextCharFormat::SpellCheckUnderline);
        auto* empty = new ETPhotoFunText(&page, QRect(1050, 50, 900, 300), 0, 0);
        empty->setHtml(QString());
        page.addArea(empty, false);
        auto* full = new ETPhotoFunText(&page, QRect(50, 400, 900, 120), 0, 0);
        full->setHtml(QStringLiteral("<p style=\"font-size:40pt\">Viel zu viel Text</p><p>noch mehr</p><p>und mehr</p>"));
        page.addArea(full, false);
        full->setRect(QRect(50, 400, 900, 120));
        full->textItem()->updateContent();
        // Three paragraphs, the first at 40 points, do not fit a box 120 high. This makes sure
        // that the page really contains an overflowing text before it is rendered.
        QVERIFY(!full->isAcceptable());
        auto* clipart = new ETPhotoFunClipart(ETPhotoFunPosition(&page, QRect(1050, 400, 300, 300), 15, 1), 1);
        clipart->setClipart(&red);
        page.addArea(clipart, false);
        auto* calendar = new ETPhotoFunCalendarium(ETPhotoFunPosition(&page, QRect(50, 750, 1200, 700), 0, 1001),
                                                   ETCalendariumParameters());
        page.addArea(calendar, false);
        auto* placeholder = new ETPhotoFunDummy(&page, QRect(1450, 750, 500, 700), 0, 1);
        page.addArea(placeholder, false);

        // Half the size of the page in both directions, so the proportions stay the same and a
        // page position is simply halved to find its pixel.
        QImage image(1000, 750, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        ETRenderFlags::apply(&painter, ETRenderFlags::Content | ETRenderFlags::EmptyPlaceholders | ETRenderFlags::Screen
                                           | ETRenderFlags::Synchronous);
        // Renders the whole scene, so the items are painted through their layers and transforms
        // and not one by one as in paintItem. The clipart's centre at (1200, 550) lands on pixel
        // (600, 275), where its 15 degree turn makes no difference.
        spread.scene()->render(&painter, QRectF(image.rect()), QRectF(0, 0, 2000, 1500));
        painter.end();
        // The picture is written only when a folder is set; the checks below read the image in
        // memory either way.
        if (!ZelkTest::screenshotFolder().isEmpty())
            image.save(ZelkTest::screenshotFolder() + QStringLiteral("/v3-page.png"));
        // The clipart shows red, the placeholder white, the empty text its grey box.
        QCOMPARE(image.pixelColor(600, 275), QColor(Qt::red));
        // The placeholder covers 1450 to 1950 by 750 to 1450, so its centre (1700, 1100) lands on
        // this pixel.
        QCOMPARE(image.pixelColor(850, 550), QColor(Qt::white));
        // Pixel (530, 30) is page position (1060, 60), ten units inside the corner of the empty
        // text. A grey value below 250 sets its box apart from the white ground, which has 255.
        QVERIFY(qGray(image.pixel(530, 30)) < 250);
    }
};

ZELK_TEST_MAIN(TestSmallItems)
#include "tst_smallitems.moc"
