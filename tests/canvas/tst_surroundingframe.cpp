// The frame surrounding of wall decoration: the moulding of each material
// around a poster and a canvas, the outline of a poster without frame and
// the wrap preview of a canvas without frame; solid-colour textures, the
// one of material 5 missing.
#include "SurroundingTestSupport.h"

#include "ETPhotoFunSurroundingFrame.h"

#include <QFile>

#include <memory>

using namespace SurroundingTestSupport;

namespace {

const QColor FrameColour(100, 100, 100);
const QColor LineColour(0, 200, 0);
const QColor Gap(40, 40, 40);
const QColor Aluminium(255, 255, 0);
const QColor Background(170, 200, 255);

std::unique_ptr<ETTemplateFrame> frameOf(int material)
{
    auto frame = std::make_unique<ETTemplateFrame>();
    frame->setMaterial(material == 0 ? QStringLiteral("ohne") : ETTemplateFrame::materialNames().at(material - 1));
    frame->setColor(FrameColour.name());
    frame->setArtlinesColor(LineColour.name());
    return frame;
}

const ETPhotoFunSurrounding* frameSurrounding(const Properties& page)
{
    return page.productType().surroundingFor(&page, 1, 0);
}

// Painted on a coloured ground, so that white shows.
QImage onGround(const Properties& page)
{
    const ETPhotoFunSurrounding* surrounding = frameSurrounding(page);
    QImage image(surrounding->size(&page, 1), QImage::Format_ARGB32);
    image.fill(Background);
    QPainter painter(&image);
    surrounding->paint(&painter, &page, 1);
    painter.end();
    return image;
}

// A poster (600 x 800) and a canvas (800 x 800); both lie at (250, 250).
const ETProductType Poster(QStringLiteral("20x30QV"));
const ETProductType Canvas(QStringLiteral("DKQ101"));

} // namespace

class TestSurroundingFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!useResources().isEmpty());
        QCOMPARE(Poster.id(), 401);
        QCOMPARE(Canvas.id(), 402);
    }

    void geometry()
    {
        const Properties poster(Poster, 16, 8);
        const ETPhotoFunSurrounding* surrounding = frameSurrounding(poster);
        QVERIFY(dynamic_cast<const ETPhotoFunSurroundingFrame*>(surrounding));
        QCOMPARE(surrounding->size(&poster, 1), QSize(1100, 1300));
        QCOMPARE(surrounding->pageRect(&poster, 1), QRect(250, 250, 600, 800));
        // Any page, any product type, any index.
        QVERIFY(surrounding->isResponsibleFor(&poster, 1, 7));
        const Properties spine(ETProductType(6), 1, 4);
        QVERIFY(surrounding->isResponsibleFor(&spine, 26, 0));
        QCOMPARE(ETPhotoFunSurroundingFrame::textureSize(3), QSize(2650, 300));
    }

    void posterWithoutFrameHasAnOutlineOnly_data()
    {
        QTest::addColumn<bool>("withTemplate");
        QTest::newRow("no frame template") << false;
        QTest::newRow("frame of material 0") << true;
    }
    void posterWithoutFrameHasAnOutlineOnly()
    {
        QFETCH(bool, withTemplate);
        const auto none = frameOf(0);
        QCOMPARE(none->material(), 0);
        const Properties poster(Poster, 16, 8, withTemplate ? none.get() : nullptr);
        const QImage image = painted(*frameSurrounding(poster), poster);
        QVERIFY(isDarkAt(image, 250, 600));
        QVERIFY(isDarkAt(image, 550, 250));
        QVERIFY(isDarkAt(image, 849, 600) || isDarkAt(image, 850, 600));
        // Nothing but the black outline on white.
        for (int y = 0; y < image.height(); y += 7) {
            for (int x = 0; x < image.width(); x += 7) {
                const QRgb p = image.pixel(x, y);
                QVERIFY(p == qRgb(255, 255, 255) || qGray(p) < 100);
            }
        }
        QVERIFY(!isDarkAt(image, 300, 600));
    }

    void mouldingAroundAPoster()
    {
        const auto aluminium = frameOf(1);
        const Properties poster(Poster, 16, 8, aluminium.get());
        const QImage image = painted(*frameSurrounding(poster), poster);
        // Outer edge 50 + 150 - 0 = 200 outside the page (x 250).
        QVERIFY(isColourAt(image, 49, 650, Qt::white, 0));
        QVERIFY(!isColourAt(image, 51, 650, Qt::white, 30));
        QVERIFY(!isColourAt(image, 650, 51, Qt::white, 30));
        QVERIFY(isColourAt(image, 1050, 650, Qt::white, 0));
        // The textured moulding from 50 to 200, the dark gap from 200 to 250.
        const QRgb middle = image.pixel(125, 650);
        QVERIFY(qRed(middle) > 200 && qGreen(middle) > 200 && qBlue(middle) < 90);
        QVERIFY(isColourAt(image, 205, 650, Gap, 6));
        QVERIFY(isColourAt(image, 245, 650, Gap, 6));
        QVERIFY(isColourAt(image, 650, 225, Gap, 6));
        QVERIFY(isColourAt(image, 550, 650, Qt::white, 0));
    }

    void mouldingAroundACanvas()
    {
        // The wrap band (150) is not part of the picture: a moulding 290 wide
        // covering 50 of the picture lies 290 - 50 - 150 = 90 outside the page.
        const auto wood = frameOf(3);
        const Properties canvas(Canvas, 16, 8, wood.get());
        const QImage image = painted(*frameSurrounding(canvas), canvas);
        QVERIFY(isColourAt(image, 159, 650, Qt::white, 0));
        QVERIFY(!isColourAt(image, 161, 650, Qt::white, 30));
        QVERIFY(!isColourAt(image, 449, 650, Qt::white, 30));
        QVERIFY(isColourAt(image, 451, 650, Qt::white, 0));
        QVERIFY(isColourAt(image, 1141, 650, Qt::white, 0));
        // No gap for this material.
        QVERIFY(extentOf(image, Gap, 4).isNull());
    }

    void canvasWithoutFrameShowsTheWrap()
    {
        const Properties canvas(Canvas, 16, 8);
        const QImage image = onGround(canvas);
        // White corners of 150, reaching 160 on the right and below.
        for (const QPoint& p : {QPoint(252, 252), QPoint(398, 398), QPoint(1057, 252), QPoint(252, 1057),
                                QPoint(1057, 1057), QPoint(1000, 300)})
            QVERIFY2(isColourAt(image, p.x(), p.y(), Qt::white, 0),
                     qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        QVERIFY(isColourAt(image, 1061, 252, Background, 0));
        QVERIFY(isColourAt(image, 248, 252, Background, 0));
        // Grey bands 150 wide between them, over the ground.
        auto over = [](int ground) { return ground * 95 / 255 + 128 * 160 / 255; };
        const QColor band(over(Background.red()), over(Background.green()), over(Background.blue()));
        QVERIFY(isColourAt(image, 650, 320, band, 6));
        QVERIFY(isColourAt(image, 320, 650, band, 6));
        QVERIFY(isColourAt(image, 980, 650, band, 6));
        QVERIFY(isColourAt(image, 650, 980, band, 6));
        QVERIFY(isColourAt(image, 650, 650, Background, 0));
        // The hint, centred in the 250 high strip under the page.
        QRect text;
        for (int y = 1060; y < 1300; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!isColour(image.pixel(x, y), Background, 12))
                    text = text.united(QRect(x, y, 1, 1));
            }
        }
        QVERIFY(text.width() > 600);
        QVERIFY(std::abs(text.center().x() - 649) <= 8);
        QVERIFY(std::abs(text.center().y() - 1174) <= 20);
    }

    void shadingAndDecorationOfTheMaterials_data()
    {
        QTest::addColumn<int>("material");
        QTest::addColumn<bool>("highlight");
        QTest::addColumn<int>("lines");
        QTest::newRow("1") << 1 << false << 0;
        QTest::newRow("2") << 2 << false << 4;
        QTest::newRow("3") << 3 << false << 0;
        QTest::newRow("4") << 4 << true << 0;
        QTest::newRow("5") << 5 << false << 0;
    }
    void shadingAndDecorationOfTheMaterials()
    {
        QFETCH(int, material);
        QFETCH(bool, highlight);
        QFETCH(int, lines);
        const auto frame = frameOf(material);
        const Properties poster(Poster, 16, 8, frame.get());
        const QImage image = painted(*frameSurrounding(poster), poster);
        // Top and bottom sides are shaded alike, unless the bottom one has
        // the highlight.
        const int m = frame->frameWidth();
        const int d = frame->innerWidth() + m - frame->outerWidth();
        const QRgb topMiddle = image.pixel(550, 250 - d + m / 2);
        const QRgb bottomMiddle = image.pixel(550, 1050 + d - m / 2);
        QCOMPARE(topMiddle != bottomMiddle, highlight);
        // Lines in the second colour along the middles of the moulding's quarters.
        int runs = 0;
        bool inside = false;
        for (int x = 250 - d; x < 250 - d + m; ++x) {
            const bool here = isColour(image.pixel(x, 650), LineColour, 40);
            runs += here && !inside ? 1 : 0;
            inside = here;
        }
        QCOMPARE(runs, lines);
    }

    void aMissingTextureSkipsOnlyItsLayer()
    {
        // Material 5 has no texture: colour and shading still show the moulding.
        const auto plastic = frameOf(5);
        const Properties poster(Poster, 16, 8, plastic.get());
        QVERIFY(ETPhotoFunSurroundingFrame::texture(5).isNull());
        const QImage before = painted(*frameSurrounding(poster), poster);
        // Shading 0 is nearly transparent in the middle of the side.
        QVERIFY(isColourAt(before, 250 - 170 + 115, 650, FrameColour, 10));
        // Once a texture failed it is not read again during the run.
        QVERIFY(QFile::copy(ETPlatformIndependent::instance()->resourcePath("surroundings/frames/aluminium.png"),
                            ETPlatformIndependent::instance()->resourceDir() + "/surroundings/frames/kunststoff.png"));
        QVERIFY(ETPhotoFunSurroundingFrame::texture(5).isNull());
        QCOMPARE(painted(*frameSurrounding(poster), poster), before);
        // Other materials have theirs.
        QVERIFY(!ETPhotoFunSurroundingFrame::texture(1).isNull());
        QVERIFY(isColour(ETPhotoFunSurroundingFrame::texture(1).pixel(0, 0), Aluminium));
    }
};

ZELK_TEST_MAIN(TestSurroundingFrame)
#include "tst_surroundingframe.moc"
