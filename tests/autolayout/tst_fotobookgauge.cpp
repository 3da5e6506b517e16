// The fill-level gauge: the share of green against white or red, as drawn,
// and its label and tool tip.
#include "ZelkTest.h"

#include "ETFotoBookGauge.h"

#include <QImage>

namespace {
// Grabs the widget as a picture and reads one pixel of it, so the tests judge what is painted and
// not a stored value. Every call paints anew, so a changed value shows at once.
QColor tstGaugePixel(ETFotoBookGauge& gauge, int x, int y)
{
    return gauge.grab().toImage().pixelColor(x, y);
}
} // namespace

class TestFotoBookGauge : public QObject
{
    Q_OBJECT

private slots:
    void shares_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QColor>("lower");
        QTest::addColumn<QColor>("upper");
        QTest::newRow("half full") << 0.5 << QColor(Qt::green) << QColor(Qt::white);
        // At 2.0 the green share is 1 / 2.0 = 0.5, so the colour changes at the middle just as for
        // 0.5, but with red above it.
        QTest::newRow("twice too many") << 2.0 << QColor(Qt::green) << QColor(Qt::red);
        QTest::newRow("full") << 1.0 << QColor(Qt::green) << QColor(Qt::green);
        QTest::newRow("empty") << 0.0 << QColor(Qt::white) << QColor(Qt::white);
    }
    // Upright, the bar grows from the bottom: the lower and the upper half.
    void shares()
    {
        QFETCH(double, value);
        QFETCH(QColor, lower);
        QFETCH(QColor, upper);
        ETFotoBookGauge gauge(nullptr, ETFotoBookGauge::Vertical);
        QCOMPARE(gauge.minimumWidth(), 20);
        QCOMPARE(gauge.maximumWidth(), 20);
        gauge.resize(20, 200);
        // A blank label keeps the letters off the measured pixels.
        gauge.setText(QStringLiteral(" "));
        gauge.setValue(value);
        // y counts downwards and the middle of the 200 pixels is 100, so 195 and 105 lie in the
        // lower half, 95 and 5 in the upper. The inner two samples pin the colour change to the
        // ten rows around the middle.
        QCOMPARE(tstGaugePixel(gauge, 10, 195), lower);
        QCOMPARE(tstGaugePixel(gauge, 10, 105), lower);
        QCOMPARE(tstGaugePixel(gauge, 10, 95), upper);
        QCOMPARE(tstGaugePixel(gauge, 10, 5), upper);
        // The border darkens the bar's edge.
        const int inside = qGray(tstGaugePixel(gauge, 10, 100).rgb());
        // Row 100 lies where the colours may meet, so the edge is compared with the centre of the
        // same row and not with a fixed colour.
        QVERIFY(qGray(tstGaugePixel(gauge, 0, 100).rgb()) < inside);
        QVERIFY(qGray(tstGaugePixel(gauge, 19, 100).rgb()) < inside);

        // Lying flat it grows from the left.
        ETFotoBookGauge flat(nullptr, 1);
        QCOMPARE(flat.maximumHeight(), 20);
        flat.resize(200, 20);
        flat.setText(QStringLiteral(" "));
        flat.setValue(value);
        QCOMPARE(tstGaugePixel(flat, 5, 10), lower);
        QCOMPARE(tstGaugePixel(flat, 195, 10), upper);
    }

    void labelsAndToolTips()
    {
        ETFotoBookGauge gauge(nullptr, ETFotoBookGauge::Vertical);
        gauge.setValue(0.5);
        QCOMPARE(gauge.label(), QStringLiteral("Füllgrad"));
        QCOMPARE(gauge.toolTip(), QStringLiteral("Alle Bilder werden berücksichtigt."));
        gauge.setValue(2.0);
        QCOMPARE(gauge.label(), QStringLiteral("Automatische Auswahl der besten Bilder"));
        QCOMPARE(gauge.toolTip(), QStringLiteral("Im Bereich \"Automatische Bildauswahl\" legen Sie die "
                                                 "Selektionskriterien fest."));
        // Exactly 1.0 does not count as too many yet, so the first label comes back.
        gauge.setValue(1.0);
        QCOMPARE(gauge.label(), QStringLiteral("Füllgrad"));
        // A text set by hand wins over the one chosen by the value: the 2.0 below no longer
        // changes the label.
        gauge.setText(QStringLiteral("Diashow"));
        QCOMPARE(gauge.label(), QStringLiteral("Diashow"));
        gauge.setValue(2.0);
        QCOMPARE(gauge.label(), QStringLiteral("Diashow"));
    }
};

ZELK_TEST_MAIN(TestFotoBookGauge)
#include "tst_fotobookgauge.moc"
