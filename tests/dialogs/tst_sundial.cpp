#include "ETSunDial.h"
#include "WidgetTestSupport.h"
#include "ZelkTest.h"

// The face is drawn from flat pictures: a yellow sun, a blue earth and a
// purple earth at night, each 40 x 40; the frame colour (appearance role 3,
// "dialogbackground") is green. A dial of 200 x 200 scales the sun to 50 x 50
// on a circle of radius 75 and the earth to 60 x 60 around the centre
// (99, 99).
class TestSunDial : public QObject
{
    Q_OBJECT

    QString m_resources;

    static const QColor& sunColor()
    {
        static const QColor color(255, 255, 0);
        return color;
    }
    static const QColor& earthColor()
    {
        static const QColor color(0, 0, 255);
        return color;
    }
    static const QColor& nightColor()
    {
        static const QColor color(128, 0, 128);
        return color;
    }

    static QImage face(int value, bool enabled)
    {
        ETSunDial dial(nullptr);
        dial.setRange(0, 359);
        dial.setWrapping(true);
        dial.setValue(value);
        dial.setEnabled(enabled);
        dial.resize(200, 200);
        return WidgetTestSupport::grabbed(&dial);
    }

    static int count(const QImage& image, const QColor& color)
    {
        int found = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                found += image.pixelColor(x, y) == color ? 1 : 0;
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        m_resources = WidgetTestSupport::useNewResources();
        QVERIFY(!m_resources.isEmpty());
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/appearance.xml"),
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<appearance><colors>"
                                    "<config role=\"dialogbackground\" color=\"#00ff00\"/>"
                                    "</colors></appearance>\n"));
    }

    // Runs first: the pictures are not there yet.
    void missingPicturesLeaveAPlainFace()
    {
        ZelkTest::MessageRecorder messages;
        const QImage shot = face(0, true);
        QCOMPARE(shot.pixelColor(99, 99), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(99, 170), QColor(Qt::black));
        // The frame in the appearance colour, drawn translucent.
        const QColor frame = shot.pixelColor(100, 0);
        QVERIFY2(frame.green() > 60 && frame.red() == 0 && frame.blue() == 0, qPrintable(frame.name()));
        QVERIFY2(messages.warnings().isEmpty(), qPrintable(messages.warnings().join(QLatin1Char('\n'))));
    }

    // A picture that could not be read is read again on the next call.
    void picturesAreReadOncePresent()
    {
        ETSunDial dial(nullptr);
        QVERIFY(dial.sunImage().isNull());
        QVERIFY(WidgetTestSupport::writePicture(m_resources, QStringLiteral("icons/shared/sun.png"),
                                                WidgetTestSupport::solidPicture(QSize(40, 40), sunColor())));
        QVERIFY(WidgetTestSupport::writePicture(m_resources, QStringLiteral("icons/shared/earth.png"),
                                                WidgetTestSupport::solidPicture(QSize(40, 40), earthColor())));
        QVERIFY(WidgetTestSupport::writePicture(m_resources, QStringLiteral("icons/shared/earth-at-night.png"),
                                                WidgetTestSupport::solidPicture(QSize(40, 40), nightColor())));
        QCOMPARE(dial.sunImage().size(), QSize(40, 40));
        QCOMPARE(dial.earthImage().pixelColor(0, 0), earthColor());
        // Kept for the run: a replaced file is not read again.
        QVERIFY(WidgetTestSupport::writePicture(m_resources, QStringLiteral("icons/shared/sun.png"),
                                                WidgetTestSupport::solidPicture(QSize(10, 10), Qt::white)));
        QCOMPARE(dial.sunImage().size(), QSize(40, 40));
    }

    void disabledShowsTheEarthAtNightOnly()
    {
        const QImage shot = face(180, false);
        QCOMPARE(shot.pixelColor(99, 99), nightColor());
        QCOMPARE(count(shot, nightColor()), 60 * 60);
        QCOMPARE(count(shot, sunColor()), 0);
        QCOMPARE(count(shot, earthColor()), 0);
        QCOMPARE(shot.pixelColor(99, 24), QColor(Qt::black));
    }

    void sunPosition_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QPoint>("sun");
        QTest::addColumn<QPoint>("lit");
        QTest::addColumn<QPoint>("dark");
        QTest::addColumn<QRect>("sunHalf");
        QTest::newRow("0 below") << 0 << QPoint(99, 174) << QPoint(99, 124) << QPoint(99, 74) << QRect(0, 100, 200, 100);
        QTest::newRow("90 left") << 90 << QPoint(24, 99) << QPoint(74, 99) << QPoint(124, 99) << QRect(0, 0, 100, 200);
        QTest::newRow("180 above") << 180 << QPoint(99, 24) << QPoint(99, 74) << QPoint(99, 124) << QRect(0, 0, 200, 100);
        QTest::newRow("270 right") << 270 << QPoint(174, 99) << QPoint(124, 99) << QPoint(74, 99) << QRect(100, 0, 100, 200);
    }
    void sunPosition()
    {
        QFETCH(int, value);
        QFETCH(QPoint, sun);
        QFETCH(QPoint, lit);
        QFETCH(QPoint, dark);
        QFETCH(QRect, sunHalf);
        const QImage shot = face(value, true);
        QCOMPARE(shot.pixelColor(sun), sunColor());
        // The whole sun (50 x 50, touching the edge) lies in its half.
        const int sunPixels = count(shot, sunColor());
        QVERIFY2(sunPixels > 2300, qPrintable(QString::number(sunPixels)));
        QCOMPARE(count(shot.copy(sunHalf), sunColor()), sunPixels);
        // The sun side of the earth is lit, the far side in shade.
        QCOMPARE(shot.pixelColor(lit), earthColor());
        const QColor shade = shot.pixelColor(dark);
        QVERIFY2(shade.blue() > 100 && shade.blue() < 150 && shade.red() == 0, qPrintable(shade.name()));
        QCOMPARE(count(shot, nightColor()), 0);
    }

    void shippedPictures()
    {
        QVERIFY(WidgetTestSupport::useShippedResources());
        for (const char* name : {"icons/shared/sun.png", "icons/shared/earth.png", "icons/shared/earth-at-night.png"})
            QVERIFY2(!QImage(ETPlatformIndependent::instance()->resourcePath(QLatin1String(name))).isNull(), name);
    }
};

ZELK_TEST_MAIN(TestSunDial)
#include "tst_sundial.moc"
