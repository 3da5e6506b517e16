/*
 * Checks the widgets around a view: a size slider with a painted background, a button that expands
 * and collapses, a scroll area that zooms its content, and a button for a recent file.
 * initTestCase() paints two small icons into a temporary resource folder, and the expander tests
 * depend on them. Sizes, scroll bar positions and signals are then compared with exact numbers, so
 * a change in rounding or layout order shows up here.
 */
#include "ZelkTest.h"

#include "ETExpanderButton.h"
#include "ETIconSizeSlider.h"
#include "ETPlatformIndependent.h"
#include "ETShowRecentFileButton.h"
#include "ETZoomScrollArea.h"

#include <QLabel>
#include <QScrollBar>

class TestViewWidgets : public QObject
{
    Q_OBJECT

    QString m_resources;

private slots:
    void initTestCase()
    {
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        // QImage::save() does not create folders, so the path has to exist before the icons are
        // written.
        QVERIFY(QDir().mkpath(m_resources + QStringLiteral("/icons/shared")));
        // The two icons differ in size on purpose: 12 x 12 stands for shown and 14 x 10 for
        // hidden, so a test can tell the state from the pixmap's size alone.
        QImage open(12, 12, QImage::Format_ARGB32);
        open.fill(Qt::green);
        QVERIFY(open.save(m_resources + QStringLiteral("/icons/shared/icon_hideshow.png")));
        QImage closed(14, 10, QImage::Format_ARGB32);
        closed.fill(Qt::red);
        QVERIFY(closed.save(m_resources + QStringLiteral("/icons/shared/icon_showhight.png")));
    }

    void iconSizeSlider()
    {
        ETIconSizeSlider slider(nullptr);
        QCOMPARE(slider.orientation(), Qt::Horizontal);
        QCOMPARE(slider.minimum(), 20);
        QCOMPARE(slider.maximum(), 200);
        QCOMPARE(slider.pageStep(), 10);
        QCOMPARE(slider.value(), 70);
        QVERIFY(slider.autoFillBackground());
        // One page step of 10 takes the initial 70 to 80.
        slider.triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(slider.value(), 80);

        // After the parent come minimum, maximum, page step and start value.
        ETIconSizeSlider zoom(nullptr, 90, 500, 50, 100);
        QCOMPARE(zoom.minimum(), 90);
        QCOMPARE(zoom.maximum(), 500);
        QCOMPARE(zoom.pageStep(), 50);
        QCOMPARE(zoom.value(), 100);
    }

    void sliderBackgroundIsAWedge()
    {
        ETIconSizeSlider slider(nullptr);
        slider.resize(200, 30);
        slider.show();
        QVERIFY(QTest::qWaitForWindowExposed(&slider));
        const QBrush brush = slider.palette().brush(QPalette::Active, QPalette::Window);
        const QImage wedge = brush.texture().toImage();
        QCOMPARE(wedge.size(), QSize(200, 30));
        QCOMPARE(slider.backgroundRole(), QPalette::Window);
        // Narrow at the left middle, full height at the right edge.
        const auto isWedgeColour = [](const QColor& pixel) {
            // The colour is translucent, so each channel may be off by up to 3 to leave room for
            // rounding in the pixmap.
            return pixel.alpha() > 150 && qAbs(pixel.red() - 0xFE) < 4 && qAbs(pixel.green() - 0xF4) < 4
                && qAbs(pixel.blue() - 0xDD) < 4;
        };
        // At a height of 30 the wedge starts around y = 15. So x = 1 is painted in the middle but
        // clear at y = 2, while x = 190 is painted near both the top and the bottom.
        QVERIFY(isWedgeColour(wedge.pixelColor(1, 15)));
        QCOMPARE(wedge.pixelColor(1, 2).alpha(), 0);
        QVERIFY(isWedgeColour(wedge.pixelColor(190, 2)));
        QVERIFY(isWedgeColour(wedge.pixelColor(190, 28)));
        // A new size redraws it.
        slider.resize(120, 30);
        QCOMPARE(slider.palette().brush(QPalette::Window).texture().size(), QSize(120, 30));
    }

    void expanderStartsOpposite()
    {
        // The constructor's argument is the reverse of the resulting state: true starts hidden,
        // false starts shown.
        ETExpanderButton expander(true, nullptr);
        QVERIFY(!expander.isShown());
        QCOMPARE(expander.pixmap().size(), QSize(14, 10));
        QSignalSpy clicked(&expander, &ETExpanderButton::onClicked);
        // No change, but asked to report.
        expander.setShown(false, true);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toBool(), false);
        // The second argument decides about the signal alone. State and icon change here, yet the
        // count stays at 1.
        expander.setShown(true, false);
        QVERIFY(expander.isShown());
        QCOMPARE(expander.pixmap().size(), QSize(12, 12));
        QCOMPARE(clicked.count(), 1);
    }

    void expanderFollowsTheLeftButton()
    {
        ETExpanderButton expander(false, nullptr);
        QVERIFY(expander.isShown());
        expander.show();
        QVERIFY(QTest::qWaitForWindowExposed(&expander));
        QSignalSpy clicked(&expander, &ETExpanderButton::onClicked);
        QTest::mouseClick(&expander, Qt::RightButton);
        QCOMPARE(clicked.count(), 0);
        QVERIFY(expander.isShown());
        // Only a press is sent, without a release: the button switches at once and reports the new
        // state. The right button before it had no effect.
        QTest::mousePress(&expander, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toBool(), false);
        QVERIFY(!expander.isShown());
        QCOMPARE(expander.pixmap().size(), QSize(14, 10));
    }

    void zoomOneFitsAndHidesTheBars()
    {
        ETZoomScrollArea area(nullptr, 1.0);
        QCOMPARE(area.frameShape(), QFrame::NoFrame);
        QCOMPARE(area.lineWidth(), 0);
        auto* content = new QLabel(QStringLiteral("Seite"));
        // The scroll area takes ownership of its content, which is why the label is made with new
        // and never deleted here.
        area.setWidget(content);
        area.resize(300, 200);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QCOMPARE(content->size(), QSize(300, 200));
        QCOMPARE(area.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(area.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(!area.horizontalScrollBar()->isVisible());
    }

    void zoomTwoKeepsTheMiddle()
    {
        ETZoomScrollArea area(nullptr, 1.0);
        auto* content = new QLabel(QStringLiteral("Seite"));
        area.setWidget(content);
        area.resize(300, 200);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        area.setZoomFactor(2.0);
        // The content is the area's outer size times the factor, 300 x 200 doubled, without taking
        // off the space the scroll bars use.
        QCOMPARE(content->size(), QSize(600, 400));
        QCOMPARE(area.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QScrollBar* bar = area.horizontalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // With no bar before, the middle is kept.
        QCOMPARE(bar->value(), bar->maximum() / 2);
        // A bar at a quarter stays at a quarter.
        bar->setValue(bar->maximum() / 4);
        // Worked out from the real value, because the integer division above may land slightly
        // below a quarter. The new position is this share of the new maximum, cut to a whole
        // number.
        const double before = double(bar->value()) / bar->maximum();
        area.setZoomFactor(3);
        QCOMPARE(content->size(), QSize(900, 600));
        QCOMPARE(bar->value(), int(bar->maximum() * before));
        // A resize lays the content out again.
        area.resize(200, 100);
        QCOMPARE(content->size(), QSize(600, 300));
    }

    void zoomInPercent()
    {
        ETZoomScrollArea area(nullptr, 1.0);
        area.setZoomFactorAsPercent(150);
        QCOMPARE(area.zoomFactor(), 1.5);
        auto* content = new QLabel;
        area.setWidget(content);
        area.resize(101, 51);
        // A widget not yet shown gets its resize event only on showing. Setting the factor again,
        // though unchanged, must therefore lay the content out for the new size.
        area.setZoomFactorAsPercent(150);
        // 151.5 and 76.5: halves away from zero.
        QCOMPARE(content->size(), QSize(152, 77));
    }

    void zoomLeavesResizableContent()
    {
        ETZoomScrollArea area(nullptr, 2.0);
        area.setZoomFactor(2.0);
        auto* content = new QLabel;
        content->resize(10, 10);
        area.setWidget(content);
        area.setWidgetResizable(true);
        area.resize(300, 200);
        area.setZoomFactor(3.0);
        // With widgetResizable on, QScrollArea itself sizes the content. The factor 3 must then
        // not force it to 900 x 600.
        QVERIFY(content->size() != QSize(900, 600));
    }

    void recentFileButton()
    {
        ETShowRecentFileButton button(QStringLiteral("/home/kunde/Urlaub.qpt"), nullptr);
        QSignalSpy clicked(&button, &ETShowRecentFileButton::recentFileClicked);
        button.click();
        QCOMPARE(clicked.count(), 1);
        // The signal carries the full path, not just a file name.
        QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("/home/kunde/Urlaub.qpt"));
    }
};

ZELK_TEST_MAIN(TestViewWidgets)
#include "tst_viewwidgets.moc"
