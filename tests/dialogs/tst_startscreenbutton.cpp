// The side and tab buttons of the start screen: state pictures, the active
// state, the overlay, crops and the hand cursor.
#include "ETStartScreenButton.h"
#include "StartScreenTestSupport.h"

#include <QEnterEvent>
#include <QGuiApplication>

using StartScreenTestSupport::element;
using WidgetTestSupport::solidPicture;

// The pictures are written once for all tests and have one colour each, so reading a single pixel
// tells which file a button has chosen.
class TestStartScreenButton : public QObject
{
    Q_OBJECT

    QString m_resources;

    // The colour is chosen by hue and saturation but converted to RGB. QColor compares the colour
    // model as well as the values, so the HSV form would never equal what pixelColor() returns.
    static QColor normalColor() { return QColor(QColor::fromHsv(200, 200, 220).rgb()); }

private slots:
    void initTestCase()
    {
        m_resources = WidgetTestSupport::useNewResources();
        QVERIFY(!m_resources.isEmpty());
        const StartScreenTestSupport::StartPictureWriter write(m_resources);
        QVERIFY(write("normal.png", solidPicture(QSize(100, 40), normalColor())));
        QVERIFY(write("active.png", solidPicture(QSize(100, 40), Qt::red)));
        QVERIFY(write("hover.png", solidPicture(QSize(100, 40), Qt::yellow)));
        // These belong to buttonimg="side.png": the button puts "_a", "_b" and "_c" before the
        // extension for the normal, hover and pressed picture.
        QVERIFY(write("side_a.png", solidPicture(QSize(60, 30), Qt::green)));
        QVERIFY(write("side_b.png", solidPicture(QSize(60, 30), Qt::cyan)));
        QVERIFY(write("side_c.png", solidPicture(QSize(60, 30), Qt::magenta)));
        // Transparent except for one black pixel in the corner, so a test can see both that the
        // overlay is drawn and that the picture below shows through.
        QImage overlay = solidPicture(QSize(20, 10), Qt::transparent);
        overlay.setPixelColor(0, 0, Qt::black);
        QVERIFY(write("overlay.png", overlay));
    }

    // Override cursors belong to the whole application, so one left by a button would still apply
    // in the next test. The buttons are locals and already destroyed at this point, which makes
    // the check cover their destructors too.
    void cleanup() { QCOMPARE(WidgetTestSupport::removeOverrideCursors(), 0); }

    // With no hover picture given, one is derived from the normal picture: the hue stays and the
    // saturation drops to 0.4 of its value.
    void hoverDerivedWithoutHoverPicture()
    {
        ETStartScreenButton button(nullptr, element(R"(<tab image="normal.png" name="Fotos"/>)"));
        QCOMPARE(button.normalImage().size(), QSize(100, 40));
        const QColor normal = button.normalImage().pixelColor(5, 5);
        const QColor hover = button.hoverImage().pixelColor(5, 5);
        // The saturation goes from about 200 to 200 * 0.4 = 80. A difference of 2 is allowed
        // because the colours are stored in 8 bits per channel and converted back and forth.
        QCOMPARE(hover.hsvHue(), normal.hsvHue());
        QVERIFY2(qAbs(hover.hsvSaturation() - qRound(normal.hsvSaturation() * 0.4)) <= 2,
                 qPrintable(QString::number(hover.hsvSaturation())));
        // No pressed picture: pressing shows the normal one.
        QVERIFY(button.pressedImage().isNull());
        button.setDown(true);
        QCOMPARE(button.shownImage(), button.normalImage());
        QCOMPARE(button.text(), QStringLiteral("Fotos"));
        QVERIFY(button.isFlat());
    }

    // "buttonimg" takes precedence: the element also names a normal and a hover picture, yet
    // green, cyan and magenta from the side pictures are used. "downimg" is not the pressed
    // picture but the one for the active state.
    void buttonImgNamesNormalHoverPressed()
    {
        ETStartScreenButton button(
            nullptr, element(R"(<button buttonimg="side.png" image="normal.png" activeimg="hover.png" downimg="active.png"/>)"));
        QCOMPARE(button.normalImage().pixelColor(1, 1), QColor(Qt::green));
        QCOMPARE(button.hoverImage().pixelColor(1, 1), QColor(Qt::cyan));
        QCOMPARE(button.pressedImage().pixelColor(1, 1), QColor(Qt::magenta));
        QCOMPARE(button.activeImage().pixelColor(1, 1), QColor(Qt::red));
        button.setDown(true);
        QCOMPARE(button.shownImage().pixelColor(1, 1), QColor(Qt::magenta));
    }

    // Without "buttonimg" the attribute names mislead: "activeimg" supplies the hover picture and
    // "downimg" the active one.
    void activeImgIsTheHoverPicture()
    {
        ETStartScreenButton button(nullptr,
                                   element(R"(<tab image="normal.png" activeimg="hover.png" downimg="active.png"/>)"));
        QCOMPARE(button.hoverImage().pixelColor(1, 1), QColor(Qt::yellow));
        QCOMPARE(button.activeImage().pixelColor(1, 1), QColor(Qt::red));
        WidgetTestSupport::sendEnter(&button);
        QCOMPARE(button.shownImage().pixelColor(1, 1), QColor(Qt::yellow));
        WidgetTestSupport::sendLeave(&button);
        QCOMPARE(button.shownImage().pixelColor(1, 1), button.normalImage().pixelColor(1, 1));
    }

    // The active state wins over hovering and pressing. The side pictures supply different colours
    // for those two, so a wrong choice would not come out red.
    void activeButtonShowsActivePicture_data()
    {
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("down");
        QTest::newRow("at rest") << false << false;
        QTest::newRow("hovered") << true << false;
        QTest::newRow("pressed") << false << true;
        QTest::newRow("hovered and pressed") << true << true;
    }
    void activeButtonShowsActivePicture()
    {
        QFETCH(bool, hovered);
        QFETCH(bool, down);
        ETStartScreenButton button(nullptr, element(R"(<button buttonimg="side.png" downimg="active.png"/>)"));
        button.setActive(true);
        if (hovered)
            WidgetTestSupport::sendEnter(&button);
        button.setDown(down);
        QCOMPARE(button.shownImage().pixelColor(1, 1), QColor(Qt::red));
        // The button gets the size of its picture before it is painted, since no layout does that
        // here. The grab checks the painting itself and not just the picture the button reports.
        button.setFixedSize(button.sizeHint());
        QCOMPARE(WidgetTestSupport::grabbed(&button).pixelColor(5, 5), QColor(Qt::red));
        WidgetTestSupport::sendLeave(&button);
    }

    void missingDownImgPaintsActiveButtonFlat()
    {
        // The pictures are loaded in the constructor, so the recorder must exist before the button
        // or the message would be missed.
        ZelkTest::MessageRecorder recorder;
        ETStartScreenButton button(nullptr, element(R"(<button image="normal.png" downimg="gone.png" name="Bücher"/>)"));
        QVERIFY(recorder.contains(QStringLiteral("Image gone.png does not exist!")));
        button.setActive(true);
        // An active button whose picture is missing has no picture at all; it does not fall back
        // to the normal one, which did load.
        QVERIFY(button.shownImage().isNull());
        button.setFixedSize(100, 40);
        // Painted as a flat push button with its text: not the picture.
        const QImage shown = WidgetTestSupport::grabbed(&button);
        QVERIFY(shown.pixelColor(5, 5) != normalColor());
        QCOMPARE(button.text(), QStringLiteral("Bücher"));
    }

    // The last two constructor arguments are the pixels cut off at the bottom and at the right, in
    // that order: 100 - 10 = 90 wide in the first button, 40 - 5 = 35 high in the second.
    void cropRight()
    {
        ETStartScreenButton button(nullptr, element(R"(<tab image="active.png"/>)"), 0, 10);
        QCOMPARE(button.sizeHint(), QSize(90, 40));
        ETStartScreenButton bottom(nullptr, element(R"(<tab image="active.png"/>)"), 5, 0);
        QCOMPARE(bottom.sizeHint(), QSize(100, 35));
        // Drawn 90 pixels wide, also on a wider button.
        button.resize(100, 40);
        const QImage shown = WidgetTestSupport::grabbed(&button);
        // Column 89 is the last one of the cropped picture and column 95 lies beyond it. A picture
        // stretched to the button's 100 pixels would be red in both.
        QCOMPARE(shown.pixelColor(89, 20), QColor(Qt::red));
        QVERIFY(shown.pixelColor(95, 20) != QColor(Qt::red));
    }

    // The pictures are scaled only when the element gives both width and height; with a width
    // alone they keep their own size. The crop is taken off after scaling, 50 - 10 = 40, and shows
    // in the size hint but not in the stored picture.
    void sizeFromElement_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<int>("cropRight");
        QTest::addColumn<QSize>("normalSize");
        QTest::addColumn<QSize>("sizeHint");
        QTest::newRow("pictures scaled") << R"(<tab image="normal.png" width="50" height="20"/>)" << 0
                                         << QSize(50, 20) << QSize(50, 20);
        QTest::newRow("scaled and cropped") << R"(<tab image="normal.png" width="50" height="20"/>)" << 10
                                            << QSize(50, 20) << QSize(40, 20);
        QTest::newRow("only width: own size") << R"(<tab image="normal.png" width="50"/>)" << 0 << QSize(100, 40)
                                              << QSize(100, 40);
        QTest::newRow("no picture: element size") << R"(<tab name="x" width="70" height="25"/>)" << 0 << QSize()
                                                  << QSize(70, 25);
    }
    void sizeFromElement()
    {
        QFETCH(QString, xml);
        QFETCH(int, cropRight);
        QFETCH(QSize, normalSize);
        QFETCH(QSize, sizeHint);
        ETStartScreenButton button(nullptr, element(xml), 0, cropRight);
        // A default QSize is invalid and stands for a row without a picture.
        QCOMPARE(button.normalImage().isNull(), !normalSize.isValid());
        if (normalSize.isValid()) {
            QCOMPARE(button.normalImage().size(), normalSize);
            QCOMPARE(button.hoverImage().size(), normalSize);
        } else {
            // Without a picture the element's size becomes both minimum and maximum, so the button
            // has a fixed size.
            QCOMPARE(button.minimumSize(), sizeHint);
            QCOMPARE(button.maximumSize(), sizeHint);
        }
        QCOMPARE(button.sizeHint(), sizeHint);
    }

    void overlay()
    {
        ETStartScreenButton button(nullptr, element(R"(<tab image="active.png" text="overlay.png" width="100" height="40"/>)"),
                                   0, 10);
        // The overlay takes the cropped size.
        QCOMPARE(button.overlayImage().size(), QSize(90, 40));
        // The 20 by 10 overlay is stretched to 90 by 40, so its black pixel grows to about 4 by 4
        // in the corner. (0, 0) is therefore black, while (50, 30) lies under a transparent part
        // and stays red.
        button.setFixedSize(button.sizeHint());
        const QImage shown = WidgetTestSupport::grabbed(&button);
        QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(shown.pixelColor(50, 30), QColor(Qt::red));
    }

    // A missing overlay is reported but does not stop the button from painting its own picture.
    void missingOverlay()
    {
        ZelkTest::MessageRecorder recorder;
        ETStartScreenButton button(nullptr, element(R"(<tab image="active.png" text="missing.png"/>)"));
        QVERIFY(recorder.contains(QStringLiteral("Image missing.png does not exist!")));
        QVERIFY(button.overlayImage().isNull());
        button.setFixedSize(button.sizeHint());
        QCOMPARE(WidgetTestSupport::grabbed(&button).pixelColor(0, 0), QColor(Qt::red));
    }

    // Qt keeps override cursors on a stack, where each one set needs its own restore. Two enter
    // events in a row must still be undone by a single leave.
    void hoverCursorsAllRemovedOnLeave()
    {
        ETStartScreenButton button(nullptr, element(R"(<tab image="normal.png"/>)"));
        WidgetTestSupport::sendEnter(&button);
        WidgetTestSupport::sendEnter(&button);
        QVERIFY(button.isHovered());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
        WidgetTestSupport::sendLeave(&button);
        QVERIFY(!button.isHovered());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // A disabled button ignores the enter event altogether: it neither counts as hovered nor sets
    // the hand cursor.
    void disabledButtonTakesNoCursor()
    {
        ETStartScreenButton button(nullptr, element(R"(<tab image="normal.png"/>)"));
        button.setEnabled(false);
        WidgetTestSupport::sendEnter(&button);
        QVERIFY(!button.isHovered());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The inner block destroys the button without a leave event, so the destructor has to give the
    // cursor back.
    void destroyedWhileHoveredGivesCursorsBack()
    {
        {
            ETStartScreenButton button(nullptr, element(R"(<tab image="normal.png"/>)"));
            WidgetTestSupport::sendEnter(&button);
        }
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void loadImage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withBase");
        QTest::addColumn<bool>("isNull");
        QTest::newRow("file") << "active.png" << false << false;
        QTest::newRow("no name, no base") << "" << false << true;
        QTest::newRow("no name, base") << "" << true << false;
        // The base picture stands in only when no name is given. A name whose file is missing
        // gives a null picture even with a base, which keeps a wrong name in the layout
        // noticeable.
        QTest::newRow("missing file, base") << "gone.png" << true << true;
    }
    void loadImage()
    {
        QFETCH(QString, name);
        QFETCH(bool, withBase);
        QFETCH(bool, isNull);
        // A null QImage means there is no base to derive a picture from.
        const QImage base = withBase ? solidPicture(QSize(4, 4), normalColor()) : QImage();
        QCOMPARE(ETStartScreenButton::loadImage(name, base, 0.5).isNull(), isNull);
    }
};

ZELK_TEST_MAIN(TestStartScreenButton)
#include "tst_startscreenbutton.moc"
