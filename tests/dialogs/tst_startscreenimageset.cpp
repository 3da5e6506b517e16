// The start screen's picture carousel: reading the set, stepping with the
// arrows, the transitions and the arrows under the mouse.
#include "ETStartScreenImageSet.h"
#include "StartScreenTestSupport.h"

#include <QGuiApplication>
#include <QMouseEvent>

using StartScreenTestSupport::element;
using WidgetTestSupport::solidPicture;

// Builds the carousel from XML elements and drives it with synthetic mouse events sent straight to
// the widget. Each set takes its pictures and its arrow states from files written once in
// initTestCase(), whose sizes and colours let the tests compute hit areas and expected pixels. A
// click on an arrow either changes the current picture at once or, with an effect, starts a
// transition whose ticks the tests mostly trigger by hand; a single test leaves them to the timer.
// After each test the application-wide stack of override cursors has to be empty.
class TestStartScreenImageSet : public QObject
{
    Q_OBJECT

    QString m_resources;

    // Delivers one mouse event at a position in widget coordinates. sendEvent() calls the handlers
    // directly and returns when they are done, so a test can check the state on the next line
    // without running an event loop.
    static void send(QWidget* widget, QEvent::Type type, const QPoint& position)
    {
        // A move event names no button as its cause, whereas press and release name the left one.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        // The set of held buttons describes the state after the event, so it contains the left
        // button for a press but is already empty for a release.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, QPointF(position), widget->mapToGlobal(QPointF(position)), button, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
    // Press and release are both sent, as a real click would send them; the press alone only
    // changes the look of an interactive arrow.
    static void click(QWidget* widget, const QPoint& position)
    {
        send(widget, QEvent::MouseButtonPress, position);
        send(widget, QEvent::MouseButtonRelease, position);
    }
    // Aiming at the centre of the hit area keeps the tests independent of arrow and picture sizes.
    // It needs an arrow that has a picture, since the area is empty otherwise.
    static void clickLeft(ETStartScreenImageSet* set) { click(set, set->leftHitArea().center()); }
    static void clickRight(ETStartScreenImageSet* set) { click(set, set->rightHitArea().center()); }

    // A set of the three equal pictures red, green, blue.
    static QString threePictures(const QString& attributes = QString(), const QString& arrows = QStringLiteral("arrow"))
    {
        // The second parameter picks the arrow files: the default "arrow" adds nothing and gives
        // left.png, while "plain" gives leftplain.png. The set then looks for the state files,
        // such as left_a.png.
        return QStringLiteral("<imageset leftbuttonimg=\"left%1.png\" rightbuttonimg=\"right%1.png\" %2>"
                              "<image filename=\"red.png\"/><image filename=\"green.png\"/>"
                              "<image filename=\"blue.png\"/></imageset>")
            .arg(arrows == QLatin1String("arrow") ? QString() : arrows, attributes);
    }

private slots:
    void initTestCase()
    {
        m_resources = WidgetTestSupport::useNewResources();
        QVERIFY(!m_resources.isEmpty());
        const StartScreenTestSupport::StartPictureWriter write(m_resources);
        // The height of 85 is odd on purpose of the layout tests: with arrows 40 high it leaves 45
        // pixels, which cannot be halved evenly.
        QVERIFY(write("red.png", solidPicture(QSize(100, 85), Qt::red)));
        QVERIFY(write("green.png", solidPicture(QSize(100, 85), Qt::green)));
        QVERIFY(write("blue.png", solidPicture(QSize(100, 85), Qt::blue)));
        QVERIFY(write("wide.png", solidPicture(QSize(120, 90), Qt::yellow)));
        QVERIFY(write("narrow.png", solidPicture(QSize(60, 50), Qt::cyan)));
        // Interactive arrows (with pressed pictures) ...
        QVERIFY(write("left_a.png", solidPicture(QSize(20, 40), Qt::darkGray)));
        QVERIFY(write("left_b.png", solidPicture(QSize(20, 40), Qt::gray)));
        QVERIFY(write("left_c.png", solidPicture(QSize(20, 40), Qt::black)));
        QVERIFY(write("right_a.png", solidPicture(QSize(24, 40), Qt::darkGray)));
        QVERIFY(write("right_b.png", solidPicture(QSize(24, 40), Qt::gray)));
        QVERIFY(write("right_c.png", solidPicture(QSize(24, 40), Qt::black)));
        // ... and arrows that only have their picture at rest.
        QVERIFY(write("leftplain_a.png", solidPicture(QSize(20, 40), Qt::darkGray)));
        QVERIFY(write("rightplain_a.png", solidPicture(QSize(24, 40), Qt::darkGray)));
    }

    // Override cursors belong to the application and not to the widget. The sets of a test are
    // destroyed by now, so a cursor still on the stack was left behind by one of them.
    void cleanup() { QCOMPARE(WidgetTestSupport::removeOverrideCursors(), 0); }

    void indexesAndWrapping()
    {
        ETStartScreenImageSet set(element(threePictures()), nullptr);
        QCOMPARE(set.count(), 3);
        QCOMPARE(set.picture(0).pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(set.picture(1).pixelColor(0, 0), QColor(Qt::green));
        QCOMPARE(set.picture(2).pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(set.currentIndex(), 0);
        QCOMPARE(set.effect(), int(ETStartScreenImageSet::NoEffect));

        // Stepping left from the first picture wraps to the last one, 0 to 2, and the step right
        // after it wraps back from 2 to 0.
        clickLeft(&set);
        QCOMPARE(set.currentIndex(), 2);
        clickRight(&set);
        QCOMPARE(set.currentIndex(), 0);
        clickRight(&set);
        clickRight(&set);
        QCOMPARE(set.currentIndex(), 2);
        clickRight(&set);
        QCOMPARE(set.currentIndex(), 0);
        // Elsewhere nothing happens.
        click(&set, QPoint(60, 5));
        QCOMPARE(set.currentIndex(), 0);
    }

    void explicitIndexes()
    {
        ETStartScreenImageSet set(element(R"(<imageset><image index="2" filename="red.png"/>
            <image filename=""/><image index="0" filename="green.png"/><image filename="blue.png"/></imageset>)"),
                                  nullptr);
        // "blue" takes the default index, the number of pictures read before
        // it (2, the empty file name not counted), and replaces "red" there.
        QCOMPARE(set.count(), 3);
        QCOMPARE(set.picture(0).pixelColor(0, 0), QColor(Qt::green));
        QVERIFY(set.picture(1).isNull());
        QCOMPARE(set.picture(2).pixelColor(0, 0), QColor(Qt::blue));
    }

    void emptyFileNameTakesNoIndex()
    {
        // The empty file name does not use up a position, so green gets index 1 and not 2. The
        // spaces around its name are trimmed before the file is looked up.
        ETStartScreenImageSet set(element(R"(<imageset><image filename="red.png"/><image filename=""/>
            <image filename=" green.png "/></imageset>)"),
                                  nullptr);
        QCOMPARE(set.count(), 2);
        QCOMPARE(set.picture(1).pixelColor(0, 0), QColor(Qt::green));
    }

    void indexOutsideIsSkipped()
    {
        // The recorder has to exist before the set, because the messages are issued while the
        // constructor reads the pictures.
        ZelkTest::MessageRecorder recorder;
        ETStartScreenImageSet set(element(R"(<imageset><image filename="red.png"/>
            <image index="7" filename="green.png"/><image index="-1" filename="blue.png"/></imageset>)"),
                                  nullptr);
        // The skipped pictures still count: three file names make three places, valid from 0 to 2.
        // Indexes 7 and -1 fall outside, so places 1 and 2 stay null, and each of the two leaves
        // one message.
        QCOMPARE(set.count(), 3);
        QCOMPARE(set.picture(0).pixelColor(0, 0), QColor(Qt::red));
        QVERIFY(set.picture(1).isNull());
        QVERIFY(set.picture(2).isNull());
        QCOMPARE(recorder.count(QStringLiteral("ETStartScreenImageSet")), 2);
    }

    void effects_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("effect");
        // Effect names are compared without regard to case.
        QTest::newRow("SLIDE") << "SLIDE" << int(ETStartScreenImageSet::Slide);
        QTest::newRow("Morph") << "Morph" << int(ETStartScreenImageSet::Morph);
        QTest::newRow("none") << "none" << int(ETStartScreenImageSet::NoEffect);
        // An unknown effect name is treated like "none" and the pictures simply switch.
        QTest::newRow("fade") << "fade" << int(ETStartScreenImageSet::NoEffect);
    }
    void effects()
    {
        QFETCH(QString, value);
        QFETCH(int, effect);
        ETStartScreenImageSet set(element(threePictures(QStringLiteral("effect=\"%1\"").arg(value))), nullptr);
        QCOMPARE(set.effect(), effect);
        clickRight(&set);
        QCOMPARE(set.isAnimating(), effect != ETStartScreenImageSet::NoEffect);
        // The target changes with the click in every case, but with an effect the current index
        // stays at the old picture until the transition has ended.
        QCOMPARE(set.targetIndex(), 1);
        QCOMPARE(set.currentIndex(), effect == ETStartScreenImageSet::NoEffect ? 1 : 0);
    }

    void sizes_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QSize>("pictureArea");
        QTest::addColumn<QSize>("pictureSize");
        QTest::newRow("scaled") << R"(width="300" height="200")" << QSize(300, 200) << QSize(300, 200);
        QTest::newRow("own size") << "" << QSize(100, 85) << QSize(100, 85);
        // A width without a height is not applied, so the pictures keep their own 100 x 85.
        QTest::newRow("width only is ignored") << R"(width="300")" << QSize(100, 85) << QSize(100, 85);
    }
    void sizes()
    {
        QFETCH(QString, attributes);
        QFETCH(QSize, pictureArea);
        QFETCH(QSize, pictureSize);
        ETStartScreenImageSet set(element(threePictures(attributes)), nullptr);
        QCOMPARE(set.pictureAreaSize(), pictureArea);
        QCOMPARE(set.picture(2).size(), pictureSize);
        // The arrows stand beside the picture area and not on top of it, so their widths are
        // added: 300 + 20 + 24 = 344 for the scaled row.
        const QSize widget(pictureArea.width() + 20 + 24, pictureArea.height());
        QCOMPARE(set.size(), widget);
        QCOMPARE(set.minimumSize(), widget);
        // Without mouse tracking Qt sends move events only while a button is held, and the arrows
        // could not react to the mouse passing over them.
        QVERIFY(set.hasMouseTracking());
    }

    void unequalPictures()
    {
        ETStartScreenImageSet set(element(R"(<imageset leftbuttonimg="left.png" rightbuttonimg="right.png">
            <image filename="narrow.png"/><image filename="wide.png"/></imageset>)"),
                                  nullptr);
        // The picture area is as wide as the widest and as high as the
        // highest picture; the arrows are centred with a truncated offset.
        QCOMPARE(set.pictureAreaSize(), QSize(120, 90));
        // The arrow offset is (90 - 40) / 2 = 25. The right hit area below starts at 20 + 120 =
        // 140.
        QCOMPARE(set.leftHitArea(), QRect(0, 25, 20, 40));
        // The right arrow is hit behind the whole area, but drawn behind the
        // narrow picture.
        QCOMPARE(set.rightHitArea(), QRect(140, 25, 24, 40));
        const QImage shown = WidgetTestSupport::grabbed(&set);
        QCOMPARE(shown.pixelColor(25, 5), QColor(Qt::cyan));
        // The narrow picture ends at 20 + 60 = 80, and the right arrow is drawn from there, so x =
        // 85 already shows it.
        QCOMPARE(shown.pixelColor(85, 40), QColor(Qt::darkGray));
    }

    void arrowOffsetIsTruncated()
    {
        ETStartScreenImageSet set(element(threePictures()), nullptr);
        // (85 - 40) / 2 = 22.5, drawn at 22.
        QCOMPARE(set.leftHitArea().top(), 22);
        // The left edge is the left arrow's width plus the picture area, 20 + 100 = 120.
        QCOMPARE(set.rightHitArea().topLeft(), QPoint(120, 22));
    }

    void clicksDuringTransitionAreIgnored()
    {
        ETStartScreenImageSet set(element(threePictures(QStringLiteral("effect=\"slide\""))), nullptr);
        clickRight(&set);
        QVERIFY(set.isAnimating());
        QCOMPARE(set.targetIndex(), 1);
        // Neither arrow may redirect a running transition; the target stays at 1.
        clickRight(&set);
        clickLeft(&set);
        QCOMPARE(set.targetIndex(), 1);
        // The ticks are called directly. No event loop runs here, so the set's own timer cannot
        // add any and the count is exact: 19 ticks leave the transition running, the 20th ends it.
        for (int tick = 1; tick < 20; ++tick)
            set.increaseAnimState();
        QVERIFY(set.isAnimating());
        QCOMPARE(set.currentIndex(), 0);
        set.increaseAnimState();
        QVERIFY(!set.isAnimating());
        // The current index moves to the target only with the last tick.
        QCOMPARE(set.currentIndex(), 1);
        QCOMPARE(set.progress(), 1.0);
        // The next click is taken.
        clickRight(&set);
        QCOMPARE(set.targetIndex(), 2);
        QVERIFY(set.isAnimating());
    }

    void leftTransitionEndsOnTickTwenty()
    {
        ETStartScreenImageSet set(element(threePictures(QStringLiteral("effect=\"morph\""))), nullptr);
        clickLeft(&set);
        QCOMPARE(set.targetIndex(), 2);
        // A step to the left runs backwards: its progress starts at 1.0 and falls to 0.0, whereas
        // a step to the right ends at 1.0.
        QCOMPARE(set.progress(), 1.0);
        for (int tick = 1; tick < 20; ++tick)
            set.decreaseAnimState();
        QVERIFY(set.isAnimating());
        set.decreaseAnimState();
        QVERIFY(!set.isAnimating());
        QCOMPARE(set.currentIndex(), 2);
        // QCOMPARE allows a small relative difference between doubles, but against 0.0 this allows
        // nothing. The progress must be exactly zero at the end, without a rest from repeated
        // subtraction.
        QCOMPARE(set.progress(), 0.0);
    }

    void timerDrivesTheTransition()
    {
        ETStartScreenImageSet set(element(threePictures(QStringLiteral("effect=\"slide\""))), nullptr);
        clickRight(&set);
        // The macro runs the event loop while it waits, which is what lets the timer fire. The
        // five seconds are an upper limit and not the expected duration.
        QTRY_VERIFY_WITH_TIMEOUT(!set.isAnimating(), 5000);
        QCOMPARE(set.currentIndex(), 1);
        clickLeft(&set);
        QTRY_VERIFY_WITH_TIMEOUT(!set.isAnimating(), 5000);
        QCOMPARE(set.currentIndex(), 0);
    }

    void morphBlendsHalfway()
    {
        ETStartScreenImageSet set(element(threePictures(QStringLiteral("effect=\"morph\""))), nullptr);
        clickRight(&set);
        for (int tick = 0; tick < 10; ++tick)
            set.increaseAnimState();
        // k of 20 steps towards green, k from the progress (about half way).
        const int k = static_cast<int>(20 * set.progress());
        QVERIFY(k == 9 || k == 10);
        const QColor middle = WidgetTestSupport::grabbed(&set).pixelColor(70, 40);
        // The expected colour uses the same integer division: k = 10 gives (127, 127, 0), and k =
        // 9 gives (140, 114, 0).
        QCOMPARE(middle, QColor((20 - k) * 255 / 20, k * 255 / 20, 0));
    }

    void morphBetweenUnequalPictures()
    {
        ETStartScreenImageSet set(element(R"(<imageset leftbuttonimg="left.png" rightbuttonimg="right.png"
            effect="morph"><image filename="narrow.png"/><image filename="wide.png"/></imageset>)"),
                                  nullptr);
        clickRight(&set);
        for (int tick = 0; tick < 10; ++tick)
            set.increaseAnimState();
        // The wide picture is blended at the narrow one's size: cyan towards
        // yellow, nothing beyond the narrow picture.
        const int k = static_cast<int>(20 * set.progress());
        const QImage shown = WidgetTestSupport::grabbed(&set);
        // Green is full in both cyan and yellow and stays at 255, while red rises and blue falls;
        // k = 10 gives (127, 255, 127).
        QCOMPARE(shown.pixelColor(40, 20), QColor(k * 255 / 20, 255, (20 - k) * 255 / 20));
        // This point is 90 pixels into the picture area, past the narrow picture's 60 and past the
        // arrow drawn behind it. Yellow here would mean that the wide picture is painted at its
        // full width.
        QVERIFY(shown.pixelColor(110, 20) != QColor(Qt::yellow));
    }

    void slideEntersFromTheRight()
    {
        ETStartScreenImageSet set(element(threePictures(QStringLiteral("effect=\"slide\""))), nullptr);
        clickRight(&set);
        for (int tick = 0; tick < 10; ++tick)
            set.increaseAnimState();
        const QImage shown = WidgetTestSupport::grabbed(&set);
        // After 10 of 20 ticks the edge between the pictures is near the middle of the 100 pixels.
        // The two points lie 10 and 60 pixels in, on either side of it, and the 20 skips the left
        // arrow.
        QCOMPARE(shown.pixelColor(20 + 10, 40), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(20 + 60, 40), QColor(Qt::green));
    }

    void slideEntersFromTheLeft()
    {
        ETStartScreenImageSet set(element(threePictures(QStringLiteral("effect=\"slide\""))), nullptr);
        // The step left from index 0 wraps to blue, which must therefore cover the left half while
        // red is still seen on the right.
        clickLeft(&set);
        for (int tick = 0; tick < 10; ++tick)
            set.decreaseAnimState();
        const QImage shown = WidgetTestSupport::grabbed(&set);
        QCOMPARE(shown.pixelColor(20 + 10, 40), QColor(Qt::blue));
        QCOMPARE(shown.pixelColor(20 + 60, 40), QColor(Qt::red));
    }

    void arrowsUnderTheMouse()
    {
        ETStartScreenImageSet set(element(threePictures()), nullptr);
        QVERIFY(set.isInteractive());
        const QPoint left = set.leftHitArea().center();
        send(&set, QEvent::MouseMove, left);
        // The second move stays on the same arrow but pushes another cursor, hence the count of 2
        // below.
        send(&set, QEvent::MouseMove, left + QPoint(1, 1));
        QCOMPARE(set.leftArrowState(), ETStartScreenImageSet::Over);
        QCOMPARE(set.cursorCount(), 2);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
        send(&set, QEvent::MouseButtonPress, left);
        QCOMPARE(set.leftArrowState(), ETStartScreenImageSet::Pressed);
        // The arrow is drawn from y = 22 to 62, so this pixel lies inside it, and black belongs to
        // left_c.png, the pressed picture.
        QCOMPARE(WidgetTestSupport::grabbed(&set).pixelColor(5, 30), QColor(Qt::black));
        send(&set, QEvent::MouseButtonRelease, left);
        // The release resets the arrow to Normal although the mouse is still on it; another move
        // is needed before it is shown as Over again.
        QCOMPARE(set.leftArrowState(), ETStartScreenImageSet::Normal);

        // Moving off an arrow removes every cursor it pushed.
        send(&set, QEvent::MouseMove, left);
        send(&set, QEvent::MouseMove, QPoint(60, 40));
        QCOMPARE(set.leftArrowState(), ETStartScreenImageSet::Normal);
        QCOMPARE(set.cursorCount(), 0);
        QVERIFY(!QGuiApplication::overrideCursor());

        send(&set, QEvent::MouseMove, set.rightHitArea().center());
        QCOMPARE(set.rightArrowState(), ETStartScreenImageSet::Over);
        // The mouse can leave the widget straight from an arrow without a move event outside it,
        // so leaving has to reset the arrow and take back the cursors by itself.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&set, &leave);
        QCOMPARE(set.rightArrowState(), ETStartScreenImageSet::Normal);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void withoutRightPressedPictureNothingChangesUnderTheMouse()
    {
        ETStartScreenImageSet set(element(threePictures(QString(), QStringLiteral("plain"))), nullptr);
        QVERIFY(!set.isInteractive());
        send(&set, QEvent::MouseMove, set.rightHitArea().center());
        // The press is sent without a release, so that the arrow state can be checked while the
        // button is down.
        send(&set, QEvent::MouseButtonPress, set.rightHitArea().center());
        QCOMPARE(set.rightArrowState(), ETStartScreenImageSet::Normal);
        QVERIFY(!QGuiApplication::overrideCursor());
        send(&set, QEvent::MouseButtonRelease, set.rightHitArea().center());
        // Arrows without pressed pictures do not change their look, but the click still steps:
        // right from 0 to 1, then left twice over 0 to 2.
        QCOMPARE(set.currentIndex(), 1);
        clickLeft(&set);
        clickLeft(&set);
        QCOMPARE(set.currentIndex(), 2);
    }

    void setWithoutPictures()
    {
        ETStartScreenImageSet set(element(R"(<imageset leftbuttonimg="left.png" rightbuttonimg="right.png"/>)"),
                                  nullptr);
        QCOMPARE(set.count(), 0);
        // Only the arrow widths remain, 20 + 24 = 44, and with no picture the height is 0.
        QCOMPARE(set.size(), QSize(44, 0));
        // The point is in the left arrow's columns, yet with no pictures there is no index to step
        // to, and the current index stays 0.
        click(&set, QPoint(5, 0));
        QCOMPARE(set.currentIndex(), 0);
        QVERIFY(!set.isAnimating());
        // The grabbed image is not checked; the call is there to see that an empty set gets
        // through it.
        WidgetTestSupport::grabbed(&set);
    }

    void arrowWithoutPictureIsNarrow()
    {
        ETStartScreenImageSet set(element(R"(<imageset leftbuttonimg="none.png" rightbuttonimg="right.png">
            <image filename="red.png"/><image filename="green.png"/></imageset>)"),
                                  nullptr);
        // No state file exists for none.png, so the left arrow has no width: 100 + 24 = 124. The
        // picture area, and with it the right arrow, moves left by the missing 20 pixels.
        QCOMPARE(set.size(), QSize(124, 85));
        QVERIFY(set.leftHitArea().isEmpty());
        QCOMPARE(set.rightHitArea().left(), 100);
        clickRight(&set);
        QCOMPARE(set.currentIndex(), 1);
        // The picture begins at x = 0 here, so a point that would lie on the left arrow in the
        // other tests shows the picture.
        QCOMPARE(WidgetTestSupport::grabbed(&set).pixelColor(5, 5), QColor(Qt::green));
    }
};

ZELK_TEST_MAIN(TestStartScreenImageSet)
#include "tst_startscreenimageset.moc"
