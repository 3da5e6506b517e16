/*
 * Checks the widget that previews a shadow setting as a rectangle behind a picture. Most tests
 * change the setting through a setter, pick the graphics items out of the scene by their class and
 * compare position, colour and visibility. The last test paints the widget and reads pixels
 * instead. Each test creates its own preview, so a change never reaches the next one.
 */
#include "ETImage.h"
#include "ETShadowPreview.h"
#include "WidgetTestSupport.h"
#include "ZelkTest.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>

class TestShadowPreview : public QObject
{
    Q_OBJECT

    template <class Item>
    static Item* item(ETShadowPreview& preview)
    {
        // The cast compares item type numbers, so the first item of the wanted class is the
        // answer. This is enough while the scene holds one rectangle, one ellipse and one pixmap.
        const QList<QGraphicsItem*> items = preview.scene()->items();
        for (QGraphicsItem* candidate : items) {
            if (Item* found = qgraphicsitem_cast<Item*>(candidate))
                return found;
        }
        // Null when the scene has no item of that class.
        return nullptr;
    }

    static bool near(const QPointF& a, const QPointF& b)
    {
        return qAbs(a.x() - b.x()) < 1e-3 && qAbs(a.y() - b.y()) < 1e-3;
    }

private slots:
    void startsWithTheDefaultShadow()
    {
        ETShadowPreview preview(nullptr, nullptr);
        QCOMPARE(preview.shadowConfig(), ETShadowConfig(1, 50, 135, 96));
        QCOMPARE(preview.sizeHint(), QSize(150, 100));
        // The scene is centred on the origin, which is also the middle of the picture.
        QCOMPARE(preview.sceneRect(), QRectF(-550, -440, 1100, 880));

        auto* shadow = item<QGraphicsRectItem>(preview);
        auto* picture = item<QGraphicsPixmapItem>(preview);
        auto* marker = item<QGraphicsEllipseItem>(preview);
        QVERIFY(shadow && picture && marker);
        QVERIFY(near(shadow->pos(), QPointF(35.3553, 35.3553)));
        // The rectangle is centred on its own origin, so its position is the shadow's offset and
        // nothing else.
        QCOMPARE(shadow->rect(), QRectF(-300, -200, 600, 400));
        QCOMPARE(shadow->brush().color(), QColor(0, 0, 0, 96));
        QCOMPARE(shadow->pen().style(), Qt::NoPen);
        QVERIFY(shadow->isVisible());
        // Marker below the shadow below the picture.
        QCOMPARE(marker->zValue(), 0.0);
        QCOMPARE(shadow->zValue(), 1.0);
        QCOMPARE(picture->zValue(), 2.0);
        QCOMPARE(picture->pixmap().size(), QSize(600, 400));
        // A pixmap item starts at its top left corner; moving it by half of 600 x 400 centres it
        // like the shadow.
        QCOMPARE(picture->offset(), QPointF(-300, -200));
    }

    void equalSettingsDoNotRedraw()
    {
        ETShadowPreview preview(nullptr, nullptr);
        auto* shadow = item<QGraphicsRectItem>(preview);
        // Moves the shadow by hand as a probe: a redraw for the equal setting below would put it
        // back at 35.3553.
        shadow->setPos(0, 0);
        preview.setShadowConfig(ETShadowConfig(1, 50, 135, 96));
        QCOMPARE(shadow->pos(), QPointF(0, 0));

        preview.setShadowConfig(ETShadowConfig(0, 20, 90, 10));
        QCOMPARE(preview.shadowConfig(), ETShadowConfig(0, 20, 90, 10));
        // A switched-off shadow still takes over its new place and alpha; it is only hidden.
        QVERIFY(near(shadow->pos(), QPointF(20, 0)));
        QCOMPARE(shadow->brush().color().alpha(), 10);
        QVERIFY(!shadow->isVisible());
    }

    void intensityInPercent_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("intensity");
        QTest::newRow("100") << 100 << 255;
        // 37 * 255 / 100 = 94.35 becomes 95, so the result is rounded up. The default 96 is 37.6
        // percent, shown as 37, and does not survive the way through percent.
        QTest::newRow("37, shown for 96") << 37 << 95;
        // 2.55 becomes 3.
        QTest::newRow("1") << 1 << 3;
        QTest::newRow("20") << 20 << 51;
        QTest::newRow("0") << 0 << 0;
    }
    void intensityInPercent()
    {
        QFETCH(int, percent);
        QFETCH(int, intensity);
        ETShadowPreview preview(nullptr, nullptr);
        preview.setIntensityInPercent(percent);
        QCOMPARE(preview.shadowConfig().intensity(), intensity);
        QCOMPARE(item<QGraphicsRectItem>(preview)->brush().color().alpha(), intensity);
    }

    void singleValueSlots()
    {
        ETShadowPreview preview(nullptr, nullptr);
        auto* shadow = item<QGraphicsRectItem>(preview);
        preview.setDistanceInMM(3);
        // Distances are stored in tenths of a millimetre: 3 mm are 30.
        QCOMPARE(preview.shadowConfig().distance(), 30);
        preview.setAngle(180);
        QVERIFY(near(shadow->pos(), QPointF(0, 30)));
        // Unlike the setter in millimetres, this one takes the stored unit, so 45 stays 45.
        preview.setDistance(45);
        QVERIFY(near(shadow->pos(), QPointF(0, 45)));
    }

    void disabledShadowKeepsPositionAndColour()
    {
        ETShadowPreview preview(nullptr, nullptr);
        auto* shadow = item<QGraphicsRectItem>(preview);
        const QPointF position = shadow->pos();
        preview.setShadowEnabled(false);
        QVERIFY(!shadow->isVisible());
        QCOMPARE(shadow->pos(), position);
        QCOMPARE(shadow->brush().color(), QColor(0, 0, 0, 96));
        QCOMPARE(preview.shadowConfig().enabled(), 0);
        preview.setShadowEnabled(true);
        QVERIFY(shadow->isVisible());
    }

    void zeroIntensityStaysVisible()
    {
        ETShadowPreview preview(nullptr, nullptr);
        preview.setIntensity(0);
        auto* shadow = item<QGraphicsRectItem>(preview);
        // The enabled flag decides the visibility, not the alpha: a fully transparent shadow
        // remains a visible item.
        QVERIFY(shadow->isVisible());
        QCOMPARE(shadow->brush().color().alpha(), 0);
    }

    void pictureIsStretchedToTheExtent()
    {
        const QString folder = ZelkTest::makeTempDir();
        QVERIFY(WidgetTestSupport::writePicture(folder, QStringLiteral("wide.png"),
                                                WidgetTestSupport::solidPicture(QSize(300, 50), Qt::green)));
        // Declared before the preview that gets its address, so it is destroyed after it.
        ETImage image {QFileInfo(folder + QStringLiteral("/wide.png"))};
        ETShadowPreview preview(nullptr, &image);
        auto* picture = item<QGraphicsPixmapItem>(preview);
        // 300 x 50 is scaled by 2 across and by 8 down, without keeping the proportions. The green
        // last pixel shows that no margin is left.
        QCOMPARE(picture->pixmap().size(), QSize(600, 400));
        QCOMPARE(picture->pixmap().toImage().pixelColor(599, 399), QColor(Qt::green));
    }

    // Drawn at 0.4 scene units per pixel: the shadow shows as a band right
    // of and below the picture, never left of or above it.
    void drawsTheShadowBand()
    {
        ETShadowPreview preview(nullptr, nullptr);
        preview.setFrameShape(QFrame::NoFrame);
        // 440 / 1100 and 352 / 880 both give 0.4. The frame is removed first because it would take
        // pixels from the viewport.
        preview.resize(440, 352);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        const QImage shot = preview.viewport()->grab().toImage();
        const auto at = [&](double x, double y) { return shot.pixelColor(preview.mapFromScene(QPointF(x, y))); };
        // The picture ends at x = 300 and the shadow at 335.36, so 320 lies in the band; downward
        // it is 200 to 235.36, probed at 220.
        const QColor band = at(320, 0);
        // Black with alpha 96 over white leaves 255 - 96 = 159, the middle of the accepted range.
        QVERIFY2(band.lightness() < 200 && band.lightness() > 100, qPrintable(band.name()));
        QCOMPARE(at(0, 220), band);
        QCOMPARE(at(-320, 0), QColor(Qt::white));
        QCOMPARE(at(0, -220), QColor(Qt::white));
        // The picture covers the shadow and the marker.
        QCOMPARE(at(0, 0), at(-250, -150));
        QVERIFY(at(0, 0) != QColor(Qt::red));
    }
};

ZELK_TEST_MAIN(TestShadowPreview)
#include "tst_shadowpreview.moc"
