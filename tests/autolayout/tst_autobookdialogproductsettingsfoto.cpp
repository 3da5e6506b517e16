// The photo prints' product settings: the share of the pool to select, as a
// percentage or a number, each following the other.
#include "AutoBookDialogTestSupport.h"
#include "ZelkTest.h"

#include "ETAutoBookDialogProductSettingsFoto.h"

#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>

// Moves the slider and the spin box by turns and checks that the other control, the capacity and
// the signals follow. The steps build on each other: the pool of 37 pictures sets the limits and
// shares that the later values are worked out from.
class TestAutoBookDialogProductSettingsFoto : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(AutoBookDialogTest::useResources()); }

    void sliderAndCountFollowEachOther()
    {
        ETAutoBookDialogProductSettingsFoto settings(nullptr, nullptr, AutoBookDialogTest::prints());
        QSlider* slider = settings.percentageSlider();
        QSpinBox* count = settings.countSpinBox();
        QVERIFY(!count->isEnabled());
        QVERIFY(slider->isEnabled());
        QCOMPARE(slider->value(), 100);
        QCOMPARE(settings.imageCapacity(), 0);

        QSignalSpy texts(&settings, &ETAutoBookDialogProductSettingsFoto::textualDescriptionOfContentChanged);
        QSignalSpy degree(&settings, &ETAutoBookDialogProductSettingsFoto::fillingDegreeChanged);
        settings.countImagesChanged(37);
        QVERIFY(count->isEnabled());
        // The count runs from a fifth of the pool to all of it: 37 / 5 = 7.4, cut to 7.
        QCOMPARE(count->minimum(), 7);
        QCOMPARE(count->maximum(), 37);
        QCOMPARE(count->value(), 37);
        QCOMPARE(settings.imageCapacity(), 37);

        slider->setValue(50);
        // Half of 37 is 18.5, cut to 18. The degree below stays the slider's 0.5 and is not 18 /
        // 37.
        QCOMPARE(count->value(), 18);
        QCOMPARE(settings.imageCapacity(), 18);
        QCOMPARE(degree.constLast().constFirst().toDouble(), 0.5);
        QCOMPARE(texts.constLast().constFirst().toString(),
                 QStringLiteral("18 von 37 Bildern werden durch die <a href=\"goto-grouping\">automatische "
                                "Bildauswahl</a> ausgewählt."));

        count->setValue(10);
        // 10 of 37 is 27.03 %, shown as 27. Worked back, 27 % is 9.99 pictures, cut to 9, so the
        // slider's move must not overwrite the count just set.
        QCOMPARE(slider->value(), 27);
        QCOMPARE(count->value(), 10);
        // The fifth of the pool may fall below the slider's least share.
        count->setValue(7);
        QCOMPARE(slider->value(), 20);
        QCOMPARE(count->value(), 7);

        settings.countImagesChanged(0);
        QVERIFY(!count->isEnabled());
        QVERIFY(!slider->isEnabled());
        QCOMPARE(settings.imageCapacity(), 0);
    }
};

ZELK_TEST_MAIN(TestAutoBookDialogProductSettingsFoto)
#include "tst_autobookdialogproductsettingsfoto.moc"
