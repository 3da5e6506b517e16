/*
 * Checks the shadow setting as a plain value: its offset, text form, comparison and setters. Each
 * test builds its own objects and shares no state with the others.
 */
#include "ETShadowConfig.h"
#include "ZelkTest.h"

class TestShadowConfig : public QObject
{
    Q_OBJECT
private slots:
    void offset_data()
    {
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("factor");
        QTest::addColumn<QPointF>("expected");
        // Angles run clockwise from straight up and y grows downward, so 0 degrees gives a
        // negative y.
        QTest::newRow("up") << 50 << 0 << 10 << QPointF(0, -50);
        QTest::newRow("right") << 50 << 90 << 10 << QPointF(50, 0);
        // Both parts are 50 * sin 45° = 35.3553.
        QTest::newRow("lower right") << 50 << 135 << 10 << QPointF(35.3553, 35.3553);
        QTest::newRow("down") << 30 << 180 << 10 << QPointF(0, 30);
        // The factor counts in tenths: 50 * 20 / 10 = 100.
        QTest::newRow("factor 20") << 50 << 90 << 20 << QPointF(100, 0);
        // 7 * 3 = 21, then 21 / 10 = 2.1; dividing the integers first would lose the fraction.
        QTest::newRow("integer product, then divided") << 7 << 0 << 3 << QPointF(0, -2.1);
    }
    void offset()
    {
        QFETCH(int, distance);
        QFETCH(int, angle);
        QFETCH(int, factor);
        QFETCH(QPointF, expected);
        const QPointF got = ETShadowConfig(1, distance, angle, 96).offset(factor);
        // Sine and cosine leave rounding errors, hence a tolerance instead of equality.
        QVERIFY2(qAbs(got.x() - expected.x()) < 1e-3 && qAbs(got.y() - expected.y()) < 1e-3,
                 qPrintable(QStringLiteral("%1,%2").arg(got.x()).arg(got.y())));
    }

    void text()
    {
        QCOMPARE(ETShadowConfig(1, 50, 135, 96).toString(), QStringLiteral("1_50_135_96"));
        QCOMPARE(ETShadowConfig(0, -5, 0, 255).toString(), QStringLiteral("0_-5_0_255"));
    }

    void equalityAndSetters()
    {
        ETShadowConfig shadow(1, 50, 135, 96);
        QVERIFY(shadow == ETShadowConfig(1, 50, 135, 96));
        QVERIFY(shadow != ETShadowConfig(0, 50, 135, 96));
        shadow.setDistance(20);
        shadow.setAngle(45);
        shadow.setIntensity(10);
        QCOMPARE(shadow, ETShadowConfig(1, 20, 45, 10));
        shadow.setEnabled(0);
        QCOMPARE(shadow, ETShadowConfig(0, 20, 45, 10));
        shadow.setEnabled(1);
        // All four values differ from the source, so a field left out of the assignment shows.
        ETShadowConfig copy = ETShadowConfig(0, 0, 0, 0);
        copy = shadow;
        QCOMPARE(copy.distance(), 20);
        QCOMPARE(copy.angle(), 45);
        QCOMPARE(copy.intensity(), 10);
        QCOMPARE(copy.enabled(), 1);
    }
};

ZELK_TEST_MAIN(TestShadowConfig)
#include "tst_shadowconfig.moc"
