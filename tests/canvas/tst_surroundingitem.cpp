// The canvas item of a page's surrounding: its size and place from the
// surrounding's rectangle, which outputs show it, a page that loses its
// surrounding, and the layer a gift's mock-up lies in.
#include "CanvasTestSupport.h"
#include "SurroundingTestSupport.h"

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsScene.h"
#include "ETGraphicsSurrounding.h"
#include "ETPhotoFunPageList.h"

#include <QPainter>

#include <memory>

namespace {

// A surrounding whose rectangle the test sets; it fills its top-left 10 x 10
// corner red and counts its paintings.
class PlacedSurrounding : public ETPhotoFunSurrounding
{
public:
    explicit PlacedSurrounding(const QRectF& rect) : myRect(rect) {}
    QRectF boundingRect(const ETPhotoFunPage*) const override { return myRect; }
    void paint(QPainter* painter, const ETPhotoFunPagePropertiesAbstract*, int) const override
    {
        ++paints;
        painter->fillRect(QRect(0, 0, 10, 10), Qt::red);
    }
    mutable int paints = 0;

private:
    QRectF myRect;
};

// A page whose surrounding the test chooses (and may take away).
class SurroundingItemPage : public CanvasTestSupport::Page
{
public:
    SurroundingItemPage() : CanvasTestSupport::Page(QSize(400, 300)) {}
    ETPhotoFunSurrounding* decorationRule() const override { return rule; }
    ETPhotoFunSurrounding* rule = nullptr;
};

} // namespace

class TestSurroundingItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!SurroundingTestSupport::useResources().isEmpty()); }

    void followsTheSurroundingsRectangle_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRectF>("bounds");
        QTest::addColumn<QPointF>("position");
        QTest::newRow("whole units") << QRectF(-300, -100, 4401, 3001) << QSize(4401, 3001)
                                     << QRectF(-2200, -1500, 4401, 3001) << QPointF(1900.5, 1400.5);
        // Sizes are rounded, the position is the exact centre.
        QTest::newRow("fractions") << QRectF(0, 0, 100.5, 50.4) << QSize(101, 50) << QRectF(-50, -25, 101, 50)
                                   << QPointF(50.25, 25.2);
    }
    void followsTheSurroundingsRectangle()
    {
        QFETCH(QRectF, rect);
        QFETCH(QSize, size);
        QFETCH(QRectF, bounds);
        QFETCH(QPointF, position);
        PlacedSurrounding surrounding(rect);
        SurroundingItemPage page;
        page.rule = &surrounding;
        ETGraphicsSurrounding item(&page);
        QCOMPARE(item.size(), QSize(-1, -1));
        item.updateSurrounding();
        QCOMPARE(item.size(), size);
        QCOMPARE(item.boundingRect(), bounds);
        QCOMPARE(item.pos(), position);
        QVERIFY(item.isVisible());
    }

    void outputsThatShowIt_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("shown");
        QTest::newRow("editor") << 0x2001C00 << true;
        QTest::newRow("editor with grid") << 0x2001D00 << true;
        QTest::newRow("preview") << 0x3803000 << true;
        QTest::newRow("cart thumbnail") << 0x191400 << true;
        QTest::newRow("spread overview") << 0x181400 << true;
        QTest::newRow("no flags") << 0 << true;
        QTest::newRow("order page image") << 0xC77000 << false;
        QTest::newRow("text PDF of an order") << 0xE23000 << false;
        QTest::newRow("PDF of the editor") << 0x623000 << false;
        QTest::newRow("no surroundings alone") << 0x4000 << false;
        QTest::newRow("text output alone") << 0x200000 << false;
    }
    void outputsThatShowIt()
    {
        QFETCH(int, flags);
        QFETCH(bool, shown);
        PlacedSurrounding surrounding(QRectF(0, 0, 40, 20));
        SurroundingItemPage page;
        page.rule = &surrounding;
        ETGraphicsSurrounding item(&page);
        item.updateSurrounding();
        QImage image(60, 60, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        ETRenderFlags::apply(&painter, flags);
        painter.translate(30, 30);
        item.paint(&painter, nullptr, nullptr);
        QCOMPARE(surrounding.paints, shown ? 1 : 0);
        // The surrounding paints in its own coordinates: its top-left corner
        // is the item's (-20, -10).
        QCOMPARE(image.pixel(12, 22), shown ? qRgb(255, 0, 0) : qRgb(255, 255, 255));
        QCOMPARE(image.pixel(22, 22), qRgb(255, 255, 255));
        // The painter keeps its flags and its place.
        QCOMPARE(ETRenderFlags::of(&painter), flags);
        QCOMPARE(painter.transform(), QTransform::fromTranslate(30, 30));
        painter.end();
    }

    void aPageThatLosesItsSurroundingHidesTheItem()
    {
        PlacedSurrounding surrounding(QRectF(0, 0, 40, 20));
        SurroundingItemPage page;
        page.rule = &surrounding;
        ETGraphicsSurrounding item(&page);
        item.updateSurrounding();
        QVERIFY(item.isVisible());
        // After a product change the page has no surrounding.
        page.rule = nullptr;
        QImage image(60, 60, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        ETRenderFlags::apply(&painter, 0x2001C00);
        // Painted before the next update: nothing, and no stop.
        item.paint(&painter, nullptr, nullptr);
        painter.end();
        QCOMPARE(surrounding.paints, 0);
        QVERIFY(SurroundingTestSupport::isWhite(image));
        item.updateSurrounding();
        QVERIFY(!item.isVisible());
        // Shown again once the page has a surrounding again.
        page.rule = &surrounding;
        item.updateSurrounding();
        QVERIFY(item.isVisible());
    }

    void mockupLayer_data()
    {
        QTest::addColumn<bool>("paintOnTop");
        QTest::addColumn<int>("layer");
        QTest::newRow("over the page") << true << 18;
        QTest::newRow("under the page") << false << 0;
    }
    void mockupLayer()
    {
        QFETCH(bool, paintOnTop);
        QFETCH(int, layer);
        std::unique_ptr<ETPhotoFunSurrounding> gift(ETPhotoFunSurroundingFactory::instance()->createSurrounding(
            2, ETProductType(QStringLiteral("BECHER")), 16, 1, QRect(), paintOnTop, QImage(), -1));
        QCOMPARE(gift->isOnTop(), paintOnTop);
        SurroundingItemPage page;
        page.rule = gift.get();
        ETFotoBookPageBundle bundle;
        bundle.appendPages(ETPhotoFunPageList({&page}));
        auto* item = dynamic_cast<ETGraphicsSurrounding*>(page.surroundingItem());
        QVERIFY(item);
        QCOMPARE(item->parentItem(), bundle.scene()->layer(layer));
        // Placed and measured when it was put into the scene.
        QVERIFY(item->isVisible());
        QVERIFY(item->size() != QSize(-1, -1));
    }
};

ZELK_TEST_MAIN(TestSurroundingItem)
#include "tst_surroundingitem.moc"
