/*
 * Pins down the results of the geometry, random and unit helpers, above all at the edges where
 * rounding, truncation or a limit decides. Functions ending in _data fill a table, and Qt Test
 * runs the function of the same name once for each row. The expected values are exact where
 * results are integers, including the effects of truncation, so a change to the arithmetic that
 * looks harmless can fail here. The random helpers are checked by drawing often enough that each
 * possible value turns up.
 */
#include "ZelkTest.h"

#include "ETMath.h"

class TestMath : public QObject
{
    Q_OBJECT
private slots:
    // The class follows from width divided by height. Square includes 0.95 but not 1.05, so its
    // limits are not symmetric. The slim classes begin beyond 0.5 and 2.0, and those two ratios
    // themselves still count as plain portrait and landscape.
    void orientation_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<int>("expected");
        QTest::newRow("200x100 is landscape (ratio 2.0)") << QSizeF(200, 100) << 2;
        QTest::newRow("201x100 is landscape slim") << QSizeF(201, 100) << 16;
        QTest::newRow("50x100 is portrait (ratio 0.5)") << QSizeF(50, 100) << 1;
        QTest::newRow("49x100 is portrait slim") << QSizeF(49, 100) << 8;
        QTest::newRow("96x100 is square") << QSizeF(96, 100) << 4;
        QTest::newRow("95x100 is square (lower edge)") << QSizeF(95, 100) << 4;
        QTest::newRow("94x100 is portrait") << QSizeF(94, 100) << 1;
        QTest::newRow("104x100 is square") << QSizeF(104, 100) << 4;
        QTest::newRow("105x100 is landscape") << QSizeF(105, 100) << 2;
        // -100 / 50 is -2.0; without its sign it is 2.0, which is still plain landscape.
        QTest::newRow("-100x50 uses the absolute ratio") << QSizeF(-100, 50) << 2;
    }
    void orientation()
    {
        QFETCH(QSizeF, size);
        QFETCH(int, expected);
        QCOMPARE(ETMath::orientation(size), expected);
    }

    void rotateIntegerPoint_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<double>("angle");
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<QPoint>("expected");
        // The y axis points down, so a positive angle turns clockwise on the screen.
        QTest::newRow("quarter turn clockwise") << QPoint(10, 0) << 90.0 << QPoint(0, 0) << QPoint(0, 10);
        QTest::newRow("45 degrees truncates 7.07") << QPoint(10, 0) << 45.0 << QPoint(0, 0) << QPoint(7, 7);
        // The stored angle factor is slightly below pi/180 and results are
        // truncated toward zero, not rounded.
        QTest::newRow("30 degrees of (-10,0)") << QPoint(-10, 0) << 30.0 << QPoint(0, 0) << QPoint(-8, -4);
        // The angle ends just short of a half turn, so its sine is slightly above zero. x = -10 -
        // 10 * sin stays at or below -10 and truncates to -10; y = 10 * sin - 10 is just above -10
        // and truncates to -9.
        QTest::newRow("180 degrees of (10,10)") << QPoint(10, 10) << 180.0 << QPoint(0, 0) << QPoint(-10, -9);
        // The offset from the centre, (10, 0), turns into (0, 10), and adding the centre gives
        // (10, 20).
        QTest::newRow("about another centre") << QPoint(20, 10) << 90.0 << QPoint(10, 10) << QPoint(10, 20);
    }
    void rotateIntegerPoint()
    {
        QFETCH(QPoint, point);
        QFETCH(double, angle);
        QFETCH(QPoint, centre);
        QFETCH(QPoint, expected);
        QCOMPARE(ETMath::rotate(point, angle, centre), expected);
    }

    void rotatePolygonKeepsOrder()
    {
        const QPolygon polygon({QPoint(10, 0), QPoint(10, 10)});
        const QPolygon turned = ETMath::rotate(polygon, 180.0, QPoint(0, 0));
        QCOMPARE(turned.size(), 2);
        QCOMPARE(turned.at(0), QPoint(-10, 0));
        QCOMPARE(turned.at(1), QPoint(-10, -9));
    }

    void rotateFloatingPoint()
    {
        const QPointF p = ETMath::rotate(QPointF(10, 0), 90.0, QPointF(0, 0));
        // Nothing is truncated here, so the small error of the angle factor stays in the result
        // and needs a tolerance.
        QVERIFY(qAbs(p.x()) < 1e-6);
        QVERIFY(qAbs(p.y() - 10.0) < 1e-6);
    }

    void rotateRectF_data()
    {
        QTest::addColumn<int>("angle");
        QTest::addColumn<QRectF>("expected");
        QTest::addColumn<bool>("warns");
        // The rectangle turns about its centre (50, 25). With the sides swapped to 50 x 100, the
        // corner is at 50 - 25 = 25 and 25 - 50 = -25.
        QTest::newRow("90") << 90 << QRectF(25, -25, 50, 100) << false;
        QTest::newRow("-90 swaps too") << -90 << QRectF(25, -25, 50, 100) << false;
        QTest::newRow("180 keeps") << 180 << QRectF(0, 0, 100, 50) << false;
        QTest::newRow("-180 keeps") << -180 << QRectF(0, 0, 100, 50) << false;
        // An angle that is not accepted gives the rectangle back unchanged, with a warning.
        QTest::newRow("45 is refused") << 45 << QRectF(0, 0, 100, 50) << true;
    }
    void rotateRectF()
    {
        QFETCH(int, angle);
        QFETCH(QRectF, expected);
        QFETCH(bool, warns);
        ZelkTest::MessageRecorder recorder;
        QCOMPARE(ETMath::rotateRect(QRectF(0, 0, 100, 50), angle), expected);
        // Comparing with warns also makes sure that the accepted angles give no such message.
        QCOMPARE(recorder.contains(QStringLiteral("Fehler ETMath::rotateRect( %1 ): Winkel ist ungültig").arg(angle)),
                 warns);
    }

    void rotateRectInteger()
    {
        // QRect takes its centre from the last pixel inside, here (4, 1), which gives (2, 0). Half
        // of the swapped size 2 x 5 is (1, 2) in integers, so the corner is (1, -2).
        QCOMPARE(ETMath::rotateRect(QRect(0, 0, 5, 2), 90), QRect(1, -2, 2, 5));
        // The integer centre is truncated, so an even height moves up by one.
        QCOMPARE(ETMath::rotateRect(QRect(0, 0, 5, 2), 180), QRect(0, -1, 5, 2));
        // With height 3 the centre is (2, 1) and half the size is (2, 1), so the corner stays at
        // (0, 0).
        QCOMPARE(ETMath::rotateRect(QRect(0, 0, 5, 3), 180), QRect(0, 0, 5, 3));
    }

    void randomStaysInRange()
    {
        ETMath::initRandomGenerator();
        QSet<int> seen;
        for (int i = 0; i < 500; ++i) {
            // The upper bound is passed first, and both bounds can be drawn.
            const int r = ETMath::random(5, 3);
            QVERIFY(r >= 3 && r <= 5);
            seen.insert(r);
        }
        // Missing one of the three values in 500 even draws is practically impossible.
        QCOMPARE(seen.size(), 3);
    }

    void randomLettersNeverLOrW()
    {
        ETMath::initRandomGenerator();
        QSet<QChar> seen;
        for (int i = 0; i < 400; ++i) {
            const QString letters = ETMath::randomLetters(5);
            QCOMPARE(letters.size(), 5);
            QVERIFY(!letters.contains(QLatin1Char('L')));
            QVERIFY(!letters.contains(QLatin1Char('W')));
            for (QChar c : letters)
                seen.insert(c);
        }
        // The 26 letters without L and W leave 24, and 2000 draws are ample to see each of them. A
        // count of zero or less gives an empty string.
        QCOMPARE(seen.size(), 24);
        QVERIFY(ETMath::randomLetters(0).isEmpty());
        QVERIFY(ETMath::randomLetters(-3).isEmpty());
    }

    void roundedHalfUp_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        // Halves go upward on both sides of zero; qRound would give -1, -2 and -3.
        QTest::newRow("0.5") << 0.5 << 1;
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("1.5") << 1.5 << 2;
        QTest::newRow("-1.5") << -1.5 << -1;
        QTest::newRow("2.5") << 2.5 << 3;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("2.49") << 2.49 << 2;
        // The results match the floor of value + 0.5: -2.51 gives the floor of -2.01, which is -3,
        // while -2.5 gives exactly -2.
        QTest::newRow("-2.51") << -2.51 << -3;
        QTest::newRow("-0.2") << -0.2 << 0;
    }
    void roundedHalfUp()
    {
        QFETCH(double, value);
        QFETCH(int, expected);
        // The leading :: is needed because this test function has the same name and would hide the
        // global one.
        QCOMPARE(::roundedHalfUp(value), expected);
    }

    void unitConversions()
    {
        // A point is 1/72 inch, so 72 points at 300 dpi are 300 pixels, and 12 points at 96 dpi
        // are 12 * 96 / 72 = 16.
        QCOMPARE(ETMath::pointsToPixels(72, 300), 300.0);
        QCOMPARE(ETMath::pointsToPixels(12, 96), 16.0);
        // An inch is 0.0254 m: 200 / 0.0254 is about 7874.0157.
        QVERIFY(qAbs(ETMath::dpiToDotsPerMeter(200) - 7874.0157) < 1e-3);
    }
};

ZELK_TEST_MAIN(TestMath)
#include "tst_math.moc"
