/*
 * Checks two free functions that turn a search radius in kilometres into a span in degrees and
 * into a box of bounds. Both hand back their results through reference arguments, which the tests
 * preset to 0. The cases cover a plain radius, a zero or negative one, and a point close to both
 * the pole and the date line.
 */
#include "ZelkTest.h"

#include "ETSearchGeometry.h"

// The area of a position search: degrees for a radius, and the box around
// the point with its bounds wrapped at the poles and the date line.
class TestSearchGeometry : public QObject
{
    Q_OBJECT

private slots:
    void radiusInDegrees_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("dLat");
        QTest::addColumn<double>("dLon");
        // The columns are latitude, radius and the two expected spans; at 50 degrees the same 10
        // km cover more degrees of longitude than of latitude.
        QTest::newRow("10 km at 50 degrees") << 50.0 << 10.0 << 0.08999 << 0.13993;
        // Zero and negative radii expect a fixed span of 0.016 degrees, not an empty area.
        QTest::newRow("no radius") << 50.0 << 0.0 << 0.016 << 0.016;
        QTest::newRow("negative radius") << 50.0 << -5.0 << 0.016 << 0.016;
    }
    void radiusInDegrees()
    {
        QFETCH(double, latitude);
        QFETCH(double, radius);
        QFETCH(double, dLat);
        QFETCH(double, dLon);
        double lat = 0;
        double lon = 0;
        searchRadiusInDegrees(latitude, radius, lat, lon);
        QVERIFY2(qAbs(lat - dLat) < 0.00001, qPrintable(QString::number(lat, 'f', 6)));
        QVERIFY2(qAbs(lon - dLon) < 0.00001, qPrintable(QString::number(lon, 'f', 6)));
    }

    void boxWrapsBothUpperBoundsAndOrdersThePairs()
    {
        double latMin = 0;
        double latMax = 0;
        double lonMin = 0;
        double lonMax = 0;
        searchBoundingBox(89.9, 179.9, 20, latMin, latMax, lonMin, lonMax);
        // 89.9 + 0.18 passes the pole and 179.9 + 103.1 the date line.
        QVERIFY2(qAbs(latMin - (89.9 + 20 / 1.852 / 60 - 180)) < 0.0001, qPrintable(QString::number(latMin)));
        // The upper bound 90.08 wraps to -89.92 and becomes the minimum, which leaves the lower
        // bound 89.72 as the maximum.
        QVERIFY2(qAbs(latMax - (89.9 - 20 / 1.852 / 60)) < 0.0001, qPrintable(QString::number(latMax)));
        QVERIFY(latMin <= latMax);
        QVERIFY(lonMin <= lonMax);
        QVERIFY(lonMin >= -180 && lonMax <= 180);
        // 179.9 + 103.1 = 283 wraps to -77, which ordering puts before the lower bound 76.8.
        QVERIFY2(lonMin < -75 && lonMin > -78, qPrintable(QString::number(lonMin)));
    }

    void boxWithoutRadius()
    {
        double latMin = 0;
        double latMax = 0;
        double lonMin = 0;
        double lonMax = 0;
        searchBoundingBox(50, 7, 0, latMin, latMax, lonMin, lonMax);
        QVERIFY(qAbs(latMin - 49.984) < 1e-9 && qAbs(latMax - 50.016) < 1e-9);
        QVERIFY(qAbs(lonMin - 6.984) < 1e-9 && qAbs(lonMax - 7.016) < 1e-9);
    }
};

ZELK_TEST_MAIN(TestSearchGeometry)
#include "tst_searchgeometry.moc"
