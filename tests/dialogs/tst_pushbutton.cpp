/*
 * Checks a button that is drawn from one picture per state, together with the image set that
 * finds, reads and derives these pictures. Small one-coloured pictures are written to a new
 * resource folder first; since the ones for "both" differ in size and colour, a test can tell from
 * a pixel which file was used. Further tests send enter and leave events and watch the
 * application-wide override cursor, which has to be given back on every way out of the hovered
 * state that is tried here. The rest covers actions, addresses and replaced picture sets.
 */
#include "ETButtonImageSet.h"
#include "ETPushButton.h"
#include "WidgetTestSupport.h"
#include "ZelkTest.h"

#include <QAction>
#include <QEnterEvent>
#include <QGuiApplication>

using WidgetTestSupport::solidPicture;

class TestPushButton : public QObject
{
    Q_OBJECT

    QString m_resources;

    // Saturation of a normal picture whose state pictures are derived.
    static constexpr int NormalSaturation = 200;

    // Going through rgb() turns the HSV colour into an RGB one. QColor also compares the colour
    // model, so without this step it would not equal a colour read from a picture.
    static QColor normalColor() { return QColor(QColor::fromHsv(200, NormalSaturation, 220).rgb()); }

    // The name is relative to the button folder and may contain a subfolder, as
    // "sub/only_normal.png" does.
    bool writeButton(const QString& name, const QSize& size, const QColor& color)
    {
        return WidgetTestSupport::writePicture(m_resources, QStringLiteral("icons/head/buttons/") + name,
                                               solidPicture(size, color));
    }

private slots:
    void initTestCase()
    {
        m_resources = WidgetTestSupport::useNewResources();
        QVERIFY(!m_resources.isEmpty());
        // "both": every state in both spellings; the first spelling wins.
        QVERIFY(writeButton(QStringLiteral("both_a.png"), QSize(30, 20), Qt::red));
        QVERIFY(writeButton(QStringLiteral("both_normal.png"), QSize(31, 21), Qt::darkRed));
        QVERIFY(writeButton(QStringLiteral("both_c.png"), QSize(32, 22), Qt::green));
        QVERIFY(writeButton(QStringLiteral("both_down.png"), QSize(33, 23), Qt::darkGreen));
        QVERIFY(writeButton(QStringLiteral("both_b.png"), QSize(34, 24), Qt::blue));
        QVERIFY(writeButton(QStringLiteral("both_over.png"), QSize(35, 25), Qt::darkBlue));
        QVERIFY(writeButton(QStringLiteral("both_d.png"), QSize(36, 26), Qt::gray));
        QVERIFY(writeButton(QStringLiteral("both_disabled.png"), QSize(37, 27), Qt::darkGray));
        // "only": the normal picture alone.
        QVERIFY(writeButton(QStringLiteral("sub/only_normal.png"), QSize(40, 16), normalColor()));
        QVERIFY(writeButton(QStringLiteral("second_normal.png"), QSize(12, 12), Qt::cyan));
    }

    // Runs after each test function and each data row. The override cursor belongs to the whole
    // application, so one left behind would disturb the following tests; it fails the test that
    // left it.
    void cleanup() { QCOMPARE(WidgetTestSupport::removeOverrideCursors(), 0); }

    // The state numbers are local to these tests: 0 normal, 1 pressed, 2 hover, 3 disabled.
    void firstSpellingIsPreferred_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("color");
        QTest::newRow("_a before _normal") << 0 << QSize(30, 20) << QColor(Qt::red);
        QTest::newRow("_c before _down") << 1 << QSize(32, 22) << QColor(Qt::green);
        QTest::newRow("_b before _over") << 2 << QSize(34, 24) << QColor(Qt::blue);
        QTest::newRow("_d before _disabled") << 3 << QSize(36, 26) << QColor(Qt::gray);
    }
    void firstSpellingIsPreferred()
    {
        QFETCH(int, state);
        QFETCH(QSize, size);
        QFETCH(QColor, color);
        ETPushButton button(nullptr, QStringLiteral("both"));
        ETButtonImageSet* images = button.imageSet();
        QVERIFY(images);
        const QImage picture = state == 0 ? images->normalImage()
            : state == 1                  ? images->downImage()
            : state == 2                  ? images->overImage()
                                          : images->disabledImage();
        // Size and colour are both compared: for state 0 the file "_a" gives 30 x 20 in red, while
        // "_normal" would give 31 x 21 in dark red.
        QCOMPARE(picture.size(), size);
        QCOMPARE(picture.pixelColor(0, 0), color);
    }

    void missingStatesAreDerived_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("saturation");
        // Pressed and disabled halve the saturation, 200 to 100; hover keeps 70 percent of it,
        // 140.
        QTest::newRow("pressed") << 1 << int(NormalSaturation * 0.5);
        QTest::newRow("hover") << 2 << int(NormalSaturation * 0.7);
        QTest::newRow("disabled") << 3 << int(NormalSaturation * 0.5);
    }
    void missingStatesAreDerived()
    {
        QFETCH(int, state);
        QFETCH(int, saturation);
        ETPushButton button(nullptr);
        // Here the name is set after construction; the test above passes it to the constructor.
        button.setImageName(QStringLiteral("sub/only"));
        ETButtonImageSet* images = button.imageSet();
        const QImage picture = state == 1 ? images->downImage()
            : state == 2                  ? images->overImage()
                                          : images->disabledImage();
        QCOMPARE(picture.size(), QSize(40, 16));
        const QColor pixel = picture.pixelColor(5, 5);
        // One step of difference is allowed, because the way from HSV to RGB and back rounds.
        QVERIFY2(qAbs(pixel.hsvSaturation() - saturation) <= 1, qPrintable(QString::number(pixel.hsvSaturation())));
        // Only the saturation drops; the brightness stays at 220.
        QVERIFY(qAbs(pixel.value() - normalColor().value()) <= 1);
        // Read after the derived picture, this shows that deriving leaves the normal picture as it
        // was.
        QCOMPARE(images->normalImage().pixelColor(5, 5), normalColor());
    }

    void picturesAreReadOnce()
    {
        ETButtonImageSet images;
        // An invalid size of -1 x -1 means that no target size is set; pictures then keep their
        // own size.
        QCOMPARE(images.size(), QSize(-1, -1));
        QVERIFY(images.normalImage().isNull());
        images.setNormalFile(QFileInfo(m_resources + QStringLiteral("/icons/head/buttons/second_normal.png")));
        QCOMPARE(images.normalImage().size(), QSize(12, 12));
        // Reading the picture clears the stored path. The empty path marks the file as done, so a
        // later call has nothing left to read.
        QVERIFY(images.normalFile().filePath().isEmpty());
        // A copy keeps the pictures read so far.
        ETButtonImageSet copy(images);
        QCOMPARE(copy.normalImage().size(), QSize(12, 12));
        // The copy has no file path left either, so its hover picture can only be derived from the
        // normal picture it took over.
        QCOMPARE(copy.overImage().size(), QSize(12, 12));
    }

    void targetSize_data()
    {
        QTest::addColumn<QSize>("target");
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QSize>("picture");
        // Both sides must be positive. One bad side is enough to drop the whole size, and the
        // picture stays 12 x 12.
        QTest::newRow("0 x 40 is no size") << QSize(0, 40) << QSize(-1, -1) << QSize(12, 12);
        QTest::newRow("40 x -3 is no size") << QSize(40, -3) << QSize(-1, -1) << QSize(12, 12);
        // The target need not keep the proportions: a square of 12 x 12 becomes 30 x 7.
        QTest::newRow("stretched") << QSize(30, 7) << QSize(30, 7) << QSize(30, 7);
    }
    void targetSize()
    {
        QFETCH(QSize, target);
        QFETCH(QSize, stored);
        QFETCH(QSize, picture);
        ETButtonImageSet images;
        // The target is set before the file, so it is known when normalImage() reads the picture.
        images.setSize(target);
        QCOMPARE(images.size(), stored);
        images.setNormalFile(QFileInfo(m_resources + QStringLiteral("/icons/head/buttons/second_normal.png")));
        QCOMPARE(images.normalImage().size(), picture);
    }

    void paintsThePictureOfItsState()
    {
        ETPushButton button(nullptr, QStringLiteral("both"));
        // Before anything is drawn, the size hint already comes from the normal picture.
        QCOMPARE(button.sizeHint(), QSize(30, 20));
        QImage shot = WidgetTestSupport::grabbed(&button);
        QCOMPARE(button.size(), QSize(30, 20));
        QCOMPARE(shot.pixelColor(10, 10), QColor(Qt::red));

        button.setCheckable(true);
        button.setChecked(true);
        shot = WidgetTestSupport::grabbed(&button);
        // A checked button uses the pressed picture, and the widget takes over the size of that
        // picture. This is why the size is compared again after each grab.
        QCOMPARE(button.size(), QSize(32, 22));
        QCOMPARE(shot.pixelColor(10, 10), QColor(Qt::green));

        button.setChecked(false);
        WidgetTestSupport::sendEnter(&button);
        shot = WidgetTestSupport::grabbed(&button);
        QCOMPARE(shot.pixelColor(10, 10), QColor(Qt::blue));
        // Ends the hover before the button is disabled, so that the last picture depends on the
        // disabled state alone.
        WidgetTestSupport::sendLeave(&button);

        button.setEnabled(false);
        shot = WidgetTestSupport::grabbed(&button);
        QCOMPARE(button.size(), QSize(36, 26));
        QCOMPARE(shot.pixelColor(10, 10), QColor(Qt::gray));
    }

    void missingPictureHidesTheButton()
    {
        ETPushButton button(nullptr, QStringLiteral("nothing-here"));
        WidgetTestSupport::grabbed(&button);
        // With no picture for the name the widget shrinks to nothing instead of leaving an empty
        // area.
        QCOMPARE(button.size(), QSize(0, 0));
    }

    void enteringAndLeaving()
    {
        ETPushButton button(nullptr);
        // The index travels as the first argument of mouseOver, so that one receiver can serve
        // several buttons.
        button.setIndex(7);
        QSignalSpy over(&button, &ETPushButton::mouseOver);
        QSignalSpy out(&button, &ETPushButton::mouseOut);
        WidgetTestSupport::sendEnter(&button);
        QVERIFY(button.isHovered());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
        QCOMPARE(over.count(), 1);
        QCOMPARE(over.first().first().toInt(), 7);
        WidgetTestSupport::sendLeave(&button);
        QVERIFY(!button.isHovered());
        // overrideCursor() returns null when no override is set, which is how these tests see that
        // the cursor was given back.
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(out.count(), 1);
        // A second leave has nothing to give back.
        WidgetTestSupport::sendLeave(&button);
        QCOMPARE(out.count(), 1);
    }

    void enteringADisabledButtonDoesNothing()
    {
        ETPushButton button(nullptr);
        button.setEnabled(false);
        QSignalSpy over(&button, &ETPushButton::mouseOver);
        WidgetTestSupport::sendEnter(&button);
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(over.count(), 0);
        QVERIFY(!button.isHovered());
    }

    void disablingUnderTheMouseGivesTheCursorBack()
    {
        ETPushButton button(nullptr);
        QSignalSpy out(&button, &ETPushButton::mouseOut);
        WidgetTestSupport::sendEnter(&button);
        QVERIFY(QGuiApplication::overrideCursor());
        // Disabling ends the hover without a mouseOut signal. The leave event that follows finds
        // no hover to end, so it stays silent too and does not restore the cursor a second time.
        button.setEnabled(false);
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(!button.isHovered());
        QCOMPARE(out.count(), 0);
        WidgetTestSupport::sendLeave(&button);
        QCOMPARE(out.count(), 0);
    }

    void disablingTheWindowGivesTheCursorBack()
    {
        QWidget window;
        auto* button = new ETPushButton(&window);
        QSignalSpy out(button, &ETPushButton::mouseOut);
        WidgetTestSupport::sendEnter(button);
        QVERIFY(QGuiApplication::overrideCursor());
        // The button itself is never disabled here. It learns of the change through its parent,
        // and has to release the cursor just the same.
        window.setEnabled(false);
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(!button->isHovered());
        QCOMPARE(out.count(), 0);
    }

    void destructionGivesTheCursorBack()
    {
        {
            // The inner scope destroys the button while it is still hovered; no leave event comes
            // before that.
            ETPushButton button(nullptr);
            WidgetTestSupport::sendEnter(&button);
            QVERIFY(QGuiApplication::overrideCursor());
        }
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void secondActionReplacesTheFirst()
    {
        QAction first(QStringLiteral("Erste"));
        QAction second(QStringLiteral("Zweite"));
        second.setToolTip(QStringLiteral("Die zweite Aktion"));
        QSignalSpy firstTriggered(&first, &QAction::triggered);
        QSignalSpy secondTriggered(&second, &QAction::triggered);
        ETPushButton button(nullptr, &first);
        QCOMPARE(button.text(), QStringLiteral("Erste"));
        // Replacing has to detach the first action completely. Otherwise a click would trigger
        // both, and disabling the first would disable the button.
        button.setAction(&second);
        QCOMPARE(button.actions(), QList<QAction*>({&second}));
        QCOMPARE(button.text(), QStringLiteral("Zweite"));
        QCOMPARE(button.toolTip(), QStringLiteral("Die zweite Aktion"));
        button.click();
        QCOMPARE(firstTriggered.count(), 0);
        QCOMPARE(secondTriggered.count(), 1);
        // The button follows the current action only.
        first.setEnabled(false);
        QVERIFY(button.isEnabled());
        second.setEnabled(false);
        QVERIFY(!button.isEnabled());
        // Later changes of the action reach the button as well, not only the values it had when it
        // was set.
        second.setText(QStringLiteral("Neu"));
        QCOMPARE(button.text(), QStringLiteral("Neu"));
    }

    void pictureButtonKeepsItsTextFromTheAction()
    {
        QAction action(QStringLiteral("Aktion"));
        ETPushButton button(nullptr, QStringLiteral("both"));
        button.setAction(&action);
        // A button with a picture takes no text from its action, but still follows its enabled
        // state.
        QVERIFY(button.text().isEmpty());
        action.setEnabled(false);
        QVERIFY(!button.isEnabled());
    }

    void addressIsReportedOnClick()
    {
        ETPushButton button(nullptr);
        QSignalSpy clicked(&button, &ETPushButton::urlClicked);
        button.click();
        QCOMPARE(clicked.count(), 0);
        const QUrl address(QStringLiteral("https://example.org/hilfe.html"));
        button.setUrl(address);
        // Setting the same address twice must not lead to two signals per click; the count of 1
        // below checks this.
        button.setUrl(address);
        button.click();
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().first().toUrl(), address);
        // An empty address switches the report off again, so the count stays at 1.
        button.setUrl(QUrl());
        button.click();
        QCOMPARE(clicked.count(), 1);
    }

    void imageFilesDeriveTheDisabledPicture()
    {
        const QString folder = m_resources + QStringLiteral("/icons/head/buttons/");
        ETPushButton button(nullptr);
        // The order is normal, pressed, hover. No disabled file is given, so that picture is
        // derived from the normal one at 30 x 20, although "both_d.png" with 36 x 26 lies in the
        // same folder.
        button.setImageFiles(QFileInfo(folder + QStringLiteral("both_a.png")),
                             QFileInfo(folder + QStringLiteral("both_c.png")),
                             QFileInfo(folder + QStringLiteral("both_b.png")));
        QCOMPARE(button.imageSet()->overImage().pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(button.imageSet()->disabledImage().size(), QSize(30, 20));
        ETButtonImageSet images;
        images.setNormalFile(QFileInfo(folder + QStringLiteral("second_normal.png")));
        // The set is handed over before its picture was read; the new size hint of 12 x 12
        // replaces the earlier one.
        button.setImages(images);
        QCOMPARE(button.sizeHint(), QSize(12, 12));
    }

    void shippedHelpButton()
    {
        // This leaves the folder written by initTestCase(). Qt Test runs the slots in the order of
        // their declaration, so tests that need the written pictures belong above this one.
        QVERIFY(WidgetTestSupport::useShippedResources());
        ETPushButton button(nullptr, QStringLiteral("help"));
        QVERIFY(!button.imageSet()->normalImage().isNull());
        QVERIFY(!button.imageSet()->overImage().isNull());
        QVERIFY(button.sizeHint().width() > 10);
    }
};

ZELK_TEST_MAIN(TestPushButton)
#include "tst_pushbutton.moc"
