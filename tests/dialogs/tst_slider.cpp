/*
 * Checks a slider widget that wraps a QSlider with integer positions and shows a value computed
 * from them: position / divisor + offset. The tests move it through the outer widget or through
 * the inner handle, then look at the label, the signals and the layout. The second half covers the
 * coloured backgrounds, which are read back from the palette of the inner slider as a gradient or,
 * for the rainbow, as a texture. A background needs the size of the inner slider, so those tests
 * depend on when the widget is resized and shown.
 */
#include "ETSlider.h"
#include "ZelkTest.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QSlider>

class TestSlider : public QObject
{
    Q_OBJECT

    static QSlider* inner(ETSlider& slider) { return slider.findChild<QSlider*>(); }

    // The label that shows the value: the last item of the layout.
    static QLabel* valueLabel(ETSlider& slider)
    {
        // Pictures around the slider shift the items, so the label is at index 1 without them and
        // at 3 with both; counting from the end finds it either way.
        QLayout* layout = slider.layout();
        return qobject_cast<QLabel*>(layout->itemAt(layout->count() - 1)->widget());
    }

    static QImage windowTexture(QSlider* slider)
    {
        // The texture is a null image unless the brush was made from a pixmap, so a gradient
        // background cannot pass for a rainbow here.
        return slider->palette().brush(QPalette::Active, QPalette::Window).texture().toImage();
    }

    // Hues read back from RGB pixels may be one degree off.
    static bool sameHue(const QColor& pixel, int hue)
    {
        // Hues form a circle: 359 against 0 differs by 359 one way and by 1 the other, and the
        // shorter way counts.
        const int difference = qAbs(pixel.hue() - hue) % 360;
        return qMin(difference, 360 - difference) <= 1;
    }

private slots:
    void mapsPositionsToShownValues_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("reported");
        QTest::newRow("-100") << -100 << QStringLiteral("0.00") << 0.0 << 0;
        QTest::newRow("0") << 0 << QStringLiteral("1.00") << 1.0 << 1;
        QTest::newRow("100") << 100 << QStringLiteral("2.00") << 2.0 << 2;
        QTest::newRow("-50") << -50 << QStringLiteral("0.50") << 0.5 << 0;
        // 55 / 100 + 1 = 1.55: the label and value() keep the fraction, while the int signal cuts
        // it off and reports 1.
        QTest::newRow("55") << 55 << QStringLiteral("1.55") << 1.55 << 1;
    }
    void mapsPositionsToShownValues()
    {
        QFETCH(int, position);
        QFETCH(QString, shown);
        QFETCH(double, value);
        QFETCH(int, reported);
        ETSlider slider(-100, 100, Qt::Horizontal, nullptr, 100.0, 1.0, 2);
        // The slider starts at position 0, which is 0 / 100 + 1.
        QCOMPARE(valueLabel(slider)->text(), QStringLiteral("1.00"));
        // Leaves the start position first, because QSlider stays silent when the value does not
        // change and the row for 0 would see no signal. The spy is created afterwards so that this
        // move is not counted.
        slider.setValue(position == 1 ? 2 : 1);
        QSignalSpy changed(&slider, qOverload<int>(&ETSlider::valueChanged));
        slider.setValue(position);
        QCOMPARE(valueLabel(slider)->text(), shown);
        QCOMPARE(slider.value(), value);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), reported);
        // The minimum is given in shown units too: -100 / 100 + 1 = 0.
        QCOMPARE(slider.minimum(), 0.0);
    }

    void negativeValuesTruncateTowardZero_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("reported");
        QTest::newRow("-0.5") << -50 << 0;
        // -150 / 100 = -1.5 is reported as -1; rounding down would give -2.
        QTest::newRow("-1.5") << -150 << -1;
        QTest::newRow("1.5") << 150 << 1;
        QTest::newRow("-2.0") << -200 << -2;
    }
    void negativeValuesTruncateTowardZero()
    {
        QFETCH(int, position);
        QFETCH(int, reported);
        ETSlider slider(-200, 200, Qt::Vertical, nullptr, 100.0, 0.0, 1);
        // The slider starts at 0 and no row uses 0, so each row causes exactly one change.
        QSignalSpy changed(&slider, qOverload<int>(&ETSlider::valueChanged));
        slider.setValue(position);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), reported);
    }

    void stepsStayInRange()
    {
        ETSlider slider(0, 3, Qt::Horizontal, nullptr);
        // A step moves the inner position by one, whatever the divisor makes of it in the label.
        slider.increment();
        QCOMPARE(inner(slider)->value(), 1);
        slider.setValue(3);
        QSignalSpy changed(&slider, qOverload<>(&ETSlider::valueChanged));
        // Already at the maximum: the position stays and, as nothing changed, no signal goes out.
        slider.increment();
        QCOMPARE(inner(slider)->value(), 3);
        QCOMPARE(changed.count(), 0);
        slider.setValue(0);
        slider.decrement();
        QCOMPARE(inner(slider)->value(), 0);
    }

    void withoutTrackingReportsOnRelease()
    {
        // The last argument switches tracking off, so a drag is reported once, at its end.
        ETSlider slider(0, 100, Qt::Horizontal, nullptr, 1.0, 0.0, 0, QPixmap(), QPixmap(), false);
        QSignalSpy changed(&slider, qOverload<int>(&ETSlider::valueChanged));
        QSlider* handle = inner(slider);
        // Setting the slider down imitates a held mouse button. Without tracking, the positions 40
        // and 60 move the handle but leave the value alone.
        handle->setSliderDown(true);
        handle->setSliderPosition(40);
        handle->setSliderPosition(60);
        QCOMPARE(changed.count(), 0);
        // Letting go takes over the last position, so 60 is reported and 40 never is.
        handle->setSliderDown(false);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), 60);

        slider.setTracking(true);
        handle->setSliderDown(true);
        handle->setSliderPosition(70);
        handle->setSliderPosition(80);
        handle->setSliderDown(false);
        // With tracking 70 and 80 are reported at once and the release adds nothing: 1 + 2 = 3.
        QCOMPARE(changed.count(), 3);
    }

    void plainSignalComesFirst()
    {
        ETSlider slider(0, 10, Qt::Horizontal, nullptr);
        QStringList order;
        // Both receivers append to one list and are called directly while the signal is emitted,
        // so the list shows the order of emission. The order of these two connections has no
        // influence, as they belong to different signals.
        connect(&slider, qOverload<>(&ETSlider::valueChanged), this, [&order] { order << QStringLiteral("plain"); });
        connect(&slider, qOverload<int>(&ETSlider::valueChanged), this,
                [&order](int value) { order << QString::number(value); });
        slider.setValue(4);
        QCOMPARE(order, QStringList({QStringLiteral("plain"), QStringLiteral("4")}));
    }

    void picturesAroundTheSlider()
    {
        ETSlider plain(0, 10, Qt::Horizontal, nullptr);
        // Null pixmaps add no labels: only the slider and the value label remain.
        QCOMPARE(plain.layout()->count(), 2);
        QCOMPARE(plain.layout()->itemAt(0)->widget(), inner(plain));

        QPixmap before(8, 8);
        before.fill(Qt::blue);
        QPixmap after(6, 6);
        after.fill(Qt::red);
        ETSlider framed(0, 10, Qt::Vertical, nullptr, 1.0, 0.0, 0, before, after);
        QVERIFY(qobject_cast<QVBoxLayout*>(framed.layout()));
        // From the top: the first picture, the slider, the second picture, the value label.
        QCOMPARE(framed.layout()->count(), 4);
        QCOMPARE(qobject_cast<QLabel*>(framed.layout()->itemAt(0)->widget())->pixmap().size(), QSize(8, 8));
        QCOMPARE(framed.layout()->itemAt(1)->widget(), inner(framed));
        QCOMPARE(qobject_cast<QLabel*>(framed.layout()->itemAt(2)->widget())->pixmap().size(), QSize(6, 6));
        QCOMPARE(framed.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
        QCOMPARE(framed.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(inner(framed)->pageStep(), 1);
        QCOMPARE(inner(framed)->tickPosition(), QSlider::TicksBelow);
    }

    void gradientIsPaintedOnResizeOnly_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<bool>("painted");
        QTest::addColumn<bool>("bottomToTop");
        // Kind 1 runs along the slider's orientation from the top left. Kinds 3, 4 and 6 run from
        // the bottom to the top, 3 even on a horizontal slider.
        QTest::newRow("1 horizontal") << 1 << int(Qt::Horizontal) << true << false;
        QTest::newRow("1 vertical") << 1 << int(Qt::Vertical) << true << false;
        QTest::newRow("3 horizontal") << 3 << int(Qt::Horizontal) << true << true;
        QTest::newRow("4 vertical") << 4 << int(Qt::Vertical) << true << true;
        QTest::newRow("6 vertical") << 6 << int(Qt::Vertical) << true << true;
        // Kind 6 is tied to the vertical orientation and paints nothing here, like the kinds 0 and
        // 9.
        QTest::newRow("6 horizontal") << 6 << int(Qt::Horizontal) << false << false;
        QTest::newRow("0") << 0 << int(Qt::Vertical) << false << false;
        QTest::newRow("9") << 9 << int(Qt::Vertical) << false << false;
    }
    void gradientIsPaintedOnResizeOnly()
    {
        QFETCH(int, kind);
        QFETCH(int, orientation);
        QFETCH(bool, painted);
        QFETCH(bool, bottomToTop);
        ETSlider slider(-100, 100, Qt::Orientation(orientation), nullptr);
        slider.resize(200, 200);
        slider.show();
        QVERIFY(QTest::qWaitForWindowExposed(&slider));
        slider.setColors(Qt::black, Qt::white);
        slider.setBackgroundKind(kind);
        // Choosing colours and kind only stores them; the background appears with the next resize.
        QVERIFY(!inner(slider)->autoFillBackground());
        // Both dimensions change, so the inner slider gets a new size in either orientation.
        slider.resize(220, 210);
        QCOMPARE(inner(slider)->autoFillBackground(), painted);
        if (!painted)
            return;
        // Reads the disabled group, while the test of the target hue reads the active one: the
        // background has to be set for both.
        const QBrush brush = inner(slider)->palette().brush(QPalette::Disabled, QPalette::Window);
        // The brush hands out the base class and a null pointer if it holds no gradient; the next
        // line tests both before the linear members are used.
        const auto* gradient = static_cast<const QLinearGradient*>(brush.gradient());
        QVERIFY(gradient && gradient->type() == QGradient::LinearGradient);
        QCOMPARE(gradient->stops().first().second, QColor(Qt::black));
        QCOMPARE(gradient->stops().last().second, QColor(Qt::white));
        const double w = inner(slider)->width();
        const double h = inner(slider)->height();
        QPointF start(0, 0);
        QPointF end = orientation == Qt::Horizontal ? QPointF(w, 0) : QPointF(0, h);
        if (bottomToTop) {
            // y grows downward, so the bottom is at h and the first colour belongs there.
            start = QPointF(0, h);
            end = QPointF(0, 0);
        }
        QCOMPARE(gradient->start(), start);
        QCOMPARE(gradient->finalStop(), end);
    }

    void rainbow_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::newRow("horizontal") << int(Qt::Horizontal);
        QTest::newRow("vertical") << int(Qt::Vertical);
    }
    void rainbow()
    {
        QFETCH(int, orientation);
        ETSlider slider(0, 360, Qt::Orientation(orientation), nullptr);
        // Set before the widget is shown, so that the first layout already paints it.
        slider.setBackgroundKind(5);
        slider.resize(300, 300);
        slider.show();
        QVERIFY(QTest::qWaitForWindowExposed(&slider));
        QCOMPARE(inner(slider)->tickInterval(), 10);
        const QImage texture = windowTexture(inner(slider));
        // One texture pixel per widget pixel; the hue formulas below rely on it.
        QCOMPARE(texture.size(), inner(slider)->size());
        const int w = texture.width();
        const int h = texture.height();
        if (orientation == Qt::Horizontal) {
            QVERIFY(sameHue(texture.pixelColor(0, h / 2), 0));
            // Column x has the hue x * 360 / w in integers: with w = 300 the middle column 150 has
            // 180.
            QVERIFY(sameHue(texture.pixelColor(w / 2, h / 2), w / 2 * 360 / w));
            QVERIFY(sameHue(texture.pixelColor(w - 1, h / 2), (w - 1) * 360 / w));
        } else {
            // Red at the bottom and, taken modulo 360, at the top again.
            QVERIFY(sameHue(texture.pixelColor(w / 2, h - 1), 1 * 360 / h));
            QVERIFY(sameHue(texture.pixelColor(w / 2, 0), 0));
            // Row y has the hue (h - y) * 360 / h: with h = 300 row 150 has 180 and the last row
            // 1.
            QVERIFY(sameHue(texture.pixelColor(w / 2, h / 2), (h - h / 2) * 360 / h));
        }
    }

    void targetHuePaintsAtOnce_data()
    {
        QTest::addColumn<int>("hue");
        QTest::addColumn<QColor>("end");
        QTest::newRow("green") << 120 << QColor::fromHsv(120, 255, 255);
        // The hue slider ends at 360, which is red again.
        QTest::newRow("360") << 360 << QColor::fromHsv(0, 255, 255);
    }
    void targetHuePaintsAtOnce()
    {
        QFETCH(int, hue);
        QFETCH(QColor, end);
        ETSlider slider(0, 100, Qt::Vertical, nullptr);
        slider.setColors(Qt::white, Qt::red);
        slider.setBackgroundKind(6);
        // The widget is neither shown nor resized here, so the background must come from this call
        // itself.
        slider.setTargetHue(hue);
        QVERIFY(inner(slider)->autoFillBackground());
        const auto* gradient = static_cast<const QLinearGradient*>(
            inner(slider)->palette().brush(QPalette::Active, QPalette::Window).gradient());
        QVERIFY(gradient);
        // The target hue replaces the red given as second colour; the first colour stays white.
        QCOMPARE(gradient->stops().last().second, end);
        QCOMPARE(gradient->stops().first().second, QColor(Qt::white));
        QCOMPARE(gradient->finalStop(), QPointF(0, 0));
    }
};

ZELK_TEST_MAIN(TestSlider)
#include "tst_slider.moc"
