// The photo viewer's window as its factory builds it: one window per
// process, the display's size, the bottom bar's buttons and the feature
// signals that show and hide them, the window's keys, the three ways of
// closing it, the window run through the requester; the side panel's
// effect choices, sliders that report on release, the section frames and
// the information section with its keywords.
#include "BestShowTestSupport.h"

#include "ETBestShowControllerEffects.h"
#include "ETBestShowFactory.h"
#include "ETImage.h"
#include "ETPlatformIndependent.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTestWidgets.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLinearGradient>
#include <QListView>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>

namespace {

ETBestShowController* bestShowPageViewer()
{
    return ETBestShowController::instance();
}

// The window's end colour of the slider's painted groove.
QColor bestShowPageGrooveEnd(ETSlider* slider)
{
    // The groove is the QSlider inside the ETSlider. Without a groove or a gradient the result is
    // an invalid colour, which equals no valid one: a comparison for equality then fails, but one
    // for inequality passes.
    auto* groove = slider->findChild<QSlider*>();
    const QGradient* gradient = groove ? groove->palette().brush(QPalette::Window).gradient() : nullptr;
    return gradient && !gradient->stops().isEmpty() ? gradient->stops().last().second : QColor();
}

} // namespace

// The window is built once and shared by the tests, so what one test leaves in it the next one
// finds; several therefore end by going back to the effects section or hiding a frame. Most tests
// act inside a show started by runShow(), carry their findings out in local variables and compare
// them after the window has closed. Others emit the viewer's signals straight at the hidden
// window.
class TestBestShowPage : public QObject
{
    Q_OBJECT

    QString m_folder;
    // Written once as 60 x 40 and shared by the tests. Ratings and keywords set on them stay, so a
    // test that needs a clean start sets it itself.
    QList<ETImage*> m_pictures;
    // Borrowed from the viewer's widgets in initTestCase(); not deleted here.
    QDialog* m_window = nullptr;
    // Answers every question of a test; no real box ever waits.
    std::unique_ptr<ZelkScriptedRequester> m_answers;

    // Finds hidden widgets too, and gives null when no widget of that type has the name. The turn
    // and mirror test uses the null to tell object names from captions.
    template <class Widget>
    Widget* named(const QString& name) const
    {
        return m_window->findChild<Widget*>(name);
    }

    // Looked up by the German caption, so a changed text on the panel has to be changed in the
    // tests as well.
    QRadioButton* radio(const QString& text) const { return ZelkTest::buttonWithText<QRadioButton>(m_window, text); }
    QPushButton* pushButton(const QString& text) const { return ZelkTest::buttonWithText<QPushButton>(m_window, text); }

    // Runs a show of the pictures; the session shows the window as the user
    // sees it, active, and runs the steps.
    // Keys need the window active.
    void runShow(int features, const QList<ETImage*>& pictures, const std::function<void()>& steps,
                 bool keys = false)
    {
        // start() calls this runner in place of running the window itself. A failing QVERIFY in
        // here, or in the steps, returns from its lambda only, and the test carries on after the
        // show. That is why callers give their result variables starting values that fail the
        // later comparisons, such as -1 or false.
        ETBestShowController::setRunner([this, steps, keys](ETBestShowController*) {
            // Wide enough for every tool of the bottom bar (the test screen is
            // smaller than a desktop).
            m_window->setWindowState(Qt::WindowNoState);
            // Comes after the window state is reset, as a maximised or full-screen window would
            // not simply take the size.
            m_window->resize(1280, 900);
            m_window->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_window));
            if (keys) {
                // Exposed is not yet active: key events and shortcuts depend on the active window,
                // so these tests wait for that too.
                m_window->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(m_window));
            }
            steps();
            // Steps that test the closing have already hidden the window and must not leave the
            // picture a second time. For the others this is the close, and it can raise the
            // question about a changed picture.
            if (m_window->isVisible())
                m_window->reject();
        });
        // No picture is named, so the show begins with the first of the list.
        bestShowPageViewer()->start(features, pictures, nullptr);
        // The runner holds a copy of the steps, which refer to local variables of the calling
        // test. Taking it out here keeps it from being called once those are gone.
        ETBestShowController::setRunner(nullptr);
    }

private slots:
    void initTestCase()
    {
        // Loader services and resource directory are set up first, before pictures are made and
        // before the factory builds the window.
        ETImageLoader::installServices();
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::makeTempDir(QStringLiteral("resources"))));
        m_folder = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        for (int i = 1; i <= 3; ++i)
            m_pictures << BestShowTest::writePicture(m_folder, QStringLiteral("bild%1.JPG").arg(i),
                                                     BestShowTest::plainPicture(QSize(60, 40), Qt::darkYellow));
        QVERIFY(!m_pictures.contains(nullptr));
        // This first call builds the window and hands its widgets to the viewer, so it has to come
        // before mainWidget is read.
        ETBestShowFactory::instance();
        m_window = bestShowPageViewer()->widgets().mainWidget;
        QVERIFY(m_window);
    }

    // A new one for each test and data row: its count starts at zero, and answers left over from
    // one test cannot serve the next.
    void init() { m_answers = std::make_unique<ZelkScriptedRequester>(); }

    // The window goes before the answers, because closing on a changed picture can ask a question
    // that m_answers has to take. The window is still open here when a check failed inside a show.
    void cleanup()
    {
        ETBestShowController::setRunner(nullptr);
        if (m_window->isVisible())
            m_window->reject();
        m_answers.reset();
    }

    // Before any show: the first effect is chosen, no cut-out ratio, every
    // value "-", the rating greyed, keywords not editable in place.
    void freshlyBuiltPanel()
    {
        // Holds only while no show has run. Qt Test calls the slots in the order of their
        // declaration, so this test has to stay the first one.
        QVERIFY(radio(QStringLiteral("Originalfarben"))->isChecked());
        for (const char* text : {"Freies Ausschneiden", "2:3", "3:4"})
            QVERIFY2(!radio(QString::fromLatin1(text))->isChecked(), text);
        const ETBestShowController::Widgets& widgets = bestShowPageViewer()->widgets();
        for (QLabel* label : {widgets.headingLabel.data(), widgets.nameLabel.data(), widgets.resolutionLabel.data(),
                              widgets.dateLabel.data(), widgets.extraInfoLabel.data()})
            QCOMPARE(label->text(), QStringLiteral("-"));
        // Below the lowest rating there is: key 1 gives 0, so 0 could not stand for "none".
        QCOMPARE(widgets.ratingEdit->rating(), -1);
        QCOMPARE(named<QListView>(QStringLiteral("bestshowKeywords"))->editTriggers(),
                 QAbstractItemView::NoEditTriggers);
        // Click focus leaves these widgets out of the Tab order, which suits Tab as a paging key.
        // It also means that a test has to click into a line before typing. The casts give the
        // list's entries one common type.
        for (QWidget* edit : {static_cast<QWidget*>(widgets.descriptionEdit.data()),
                              static_cast<QWidget*>(widgets.newKeywordEdit.data()),
                              static_cast<QWidget*>(named<QListView>(QStringLiteral("bestshowKeywords")))})
            QCOMPARE(edit->focusPolicy(), Qt::ClickFocus);
    }

    void oneWindowPerProcess()
    {
        // Counted before the factory is asked again, so a second window made by either call would
        // show in the comparison below.
        const int windows = int(QApplication::topLevelWidgets().size());
        ETBestShowFactory* factory = ETBestShowFactory::instance();
        QCOMPARE(ETBestShowFactory::instance(), factory);
        QCOMPARE(int(QApplication::topLevelWidgets().size()), windows);
        QCOMPARE(bestShowPageViewer()->widgets().mainWidget.data(), m_window);
        QCOMPARE(bestShowPageViewer()->widgets().imageLabel.data(), factory->imageLabel());
        // Sized from a fresh 640 x 480 window, less the panel and the bar.
        QCOMPARE(factory->imageLabel()->minimumSize(), QSize(440, 430));
        QCOMPARE(bestShowPageViewer()->widgets().zoomSlider->minimum(), 100);
        QCOMPARE(bestShowPageViewer()->widgets().zoomSlider->maximum(), 400);
    }

    void toolTipsAndShortcuts()
    {
        // The native form of a key name depends on the platform, so the expected text is built
        // with the same conversion and not spelled out.
        const QString home = QKeySequence(Qt::Key_Home).toString(QKeySequence::NativeText);
        QCOMPARE(named<QToolButton>(QStringLiteral("bestshowFirst"))->toolTip(),
                 QStringLiteral("Erstes Bild (%1)").arg(home));
        QCOMPARE(named<QToolButton>(QStringLiteral("bestshowSaveAs"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
        // This button has a shortcut, but its tool tip does not name it, unlike that of the
        // first-picture button.
        QCOMPARE(named<QToolButton>(QStringLiteral("bestshowSaveAs"))->toolTip(), QStringLiteral("Speichern unter"));
        QCOMPARE(named<QToolButton>(QStringLiteral("bestshowExit"))->shortcut(), QKeySequence(Qt::Key_Escape));
        // Role 5: the exit button.
        QCOMPARE(bestShowPageViewer()->findWidget(5),
                 static_cast<QWidget*>(named<QToolButton>(QStringLiteral("bestshowExit"))));
        QCOMPARE(pushButton(QStringLiteral("Vertikal spiegeln"))->toolTip(),
                 QStringLiteral("Vertikal spiegeln (%1)").arg(QKeySequence(Qt::Key_V).toString(QKeySequence::NativeText)));
    }

    // The total label shows whichever of the two signals came last.
    void totalLabelFollowsTheLastSignal_data()
    {
        // In each row the two signals disagree, one asking to show the label and the other to hide
        // it, so the outcome tells which of them counted.
        QTest::addColumn<bool>("printsModeFirst");
        QTest::addColumn<bool>("printsMode");
        QTest::addColumn<bool>("cart");
        QTest::newRow("prints mode, then cart off") << true << true << false;
        QTest::newRow("no prints mode, then cart on") << true << false << true;
        QTest::newRow("cart off, then prints mode") << false << true << false;
        QTest::newRow("cart on, then no prints mode") << false << false << true;
    }
    void totalLabelFollowsTheLastSignal()
    {
        QFETCH(bool, printsModeFirst);
        QFETCH(bool, printsMode);
        QFETCH(bool, cart);
        auto* total = named<QLabel>(QStringLiteral("bestshowTotal"));
        ETBestShowController* viewer = bestShowPageViewer();
        // The signals are emitted directly, without a show: what is tested is how the window is
        // wired to them.
        if (printsModeFirst) {
            emit viewer->hasFotoModeController(printsMode);
            emit viewer->enableFeatureShopcart(cart);
        } else {
            emit viewer->enableFeatureShopcart(cart);
            emit viewer->hasFotoModeController(printsMode);
        }
        // Row one sends prints mode on, then cart off, and expects the cart's false: hidden.
        // isHidden() is asked because isVisible() would be false for every widget while the window
        // itself is closed.
        QCOMPARE(!total->isHidden(), printsModeFirst ? cart : printsMode);
        // The text arrives whether or not the label is shown; two of the rows have it hidden at
        // this point.
        emit viewer->totalImagesTextChanged(QStringLiteral("Gesamt: 3"));
        QCOMPARE(total->text(), QStringLiteral("Gesamt: 3"));
    }

    // One picture: the navigation buttons hide, the window's keys still
    // page (and find no picture beyond the one).
    void onePictureKeepsThePagingKeys_data()
    {
        // The index the key asks for. The single picture is number 0, so forward asks for 0 + 1 =
        // 1 and back for 0 - 1 = -1.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("reached");
        for (const auto& [name, key] : {std::pair{"PageDown", Qt::Key_PageDown}, std::pair{"Down", Qt::Key_Down},
                                        std::pair{"Tab", Qt::Key_Tab}, std::pair{"D", Qt::Key_D}})
            QTest::newRow(name) << int(key) << int(Qt::NoModifier) << 1;
        for (const auto& [name, key] : {std::pair{"PageUp", Qt::Key_PageUp}, std::pair{"Up", Qt::Key_Up},
                                        std::pair{"A", Qt::Key_A}})
            QTest::newRow(name) << int(key) << int(Qt::NoModifier) << -1;
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still
        // set.
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << -1;
    }
    void onePictureKeepsThePagingKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, reached);
        // Set up before the show so that it is listening when the key is pressed.
        ZelkTest::MessageRecorder messages;
        runShow(47, {m_pictures.first()}, [&] {
            for (const char* name : {"bestshowFirst", "bestshowPrevious", "bestshowNext", "bestshowLast"})
                QVERIFY2(!named<QToolButton>(QString::fromLatin1(name))->isVisible(), name);
            QTest::keyClick(m_window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }, true);
        // With a single picture no index can change, so the viewer's message about the refused
        // index is the evidence that the key arrived. A count of exactly one also shows that one
        // key press makes one step.
        QCOMPARE(messages.count(QStringLiteral("ETBestShowController::setImageIndex index out of range: %1").arg(reached)),
                 1);
    }

    // With several pictures the buttons show and the keys move.
    void pagingKeysMoveThroughTheList()
    {
        // The show starts at 0. Tab goes to 1, End to 2, Shift+Tab back to 1, and the
        // first-picture button to 0.
        QList<int> shown;
        runShow(47, m_pictures, [&] {
            QVERIFY(named<QToolButton>(QStringLiteral("bestshowNext"))->isVisible());
            // At either end of the list the button that would lead out of it is disabled: here the
            // one going back, after End the one going on.
            QVERIFY(!named<QToolButton>(QStringLiteral("bestshowPrevious"))->isEnabled());
            QTest::keyClick(m_window, Qt::Key_Tab);
            shown << bestShowPageViewer()->currentIndex();
            // A button's shortcut clicks it with a short delay, as a click
            // the user sees.
            QTest::keyClick(m_window, Qt::Key_End);
            QTRY_COMPARE(bestShowPageViewer()->currentIndex(), 2);
            shown << bestShowPageViewer()->currentIndex();
            QVERIFY(!named<QToolButton>(QStringLiteral("bestshowNext"))->isEnabled());
            QTest::keyClick(m_window, Qt::Key_Backtab, Qt::ShiftModifier);
            shown << bestShowPageViewer()->currentIndex();
            QTest::mouseClick(named<QToolButton>(QStringLiteral("bestshowFirst")), Qt::LeftButton);
            shown << bestShowPageViewer()->currentIndex();
            // Pressed while index 0 is shown, which is why the first picture's rating is checked
            // afterwards.
            QTest::keyClick(m_window, Qt::Key_3);
        }, true);
        QCOMPARE(shown, (QList<int>{1, 2, 1, 0}));
        // Key 3 rates with 2 (the keys 1 to 5 give 0 to 4).
        QCOMPARE(m_pictures.first()->rating(), 2);
    }

    // Cart feature off: button and total hidden; Enter and B still reach
    // putIntoOrder(), which first asks about the turned picture. "Nein"
    // drops the turn: the picture shows as its file again, and neither B
    // nor the close at the end asks once more.
    void cartKeysWithoutTheCartFeature()
    {
        ZelkScriptedRequester& scripted = *m_answers;
        // One answer for a show with three chances to ask: Enter, B and the close. The count must
        // be 1 before the close and still 1 after it.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        int asked = -1;
        QSize shownAfterNo;
        QSize turned;
        bool changedAfterNo = true;
        runShow(1 | 4 | 8, {m_pictures.first()}, [&] {
            QVERIFY(!named<QToolButton>(QStringLiteral("bestshowPutIntoCart"))->isVisible());
            QVERIFY(!named<QLabel>(QStringLiteral("bestshowTotal"))->isVisible());
            bestShowPageViewer()->effects()->rotateCW();
            // Taken while the turn is in effect; the size after "Nein" is compared with it.
            turned = bestShowPageViewer()->displayedImage().size();
            // Key_Enter with the keypad modifier is the number pad's key; the main one is
            // Key_Return.
            QTest::keyClick(m_window, Qt::Key_Enter, Qt::KeypadModifier);
            shownAfterNo = bestShowPageViewer()->displayedImage().size();
            changedAfterNo = bestShowPageViewer()->pictureChanged();
            QTest::keyClick(m_window, Qt::Key_B);
            // Read inside the show, before the window closes, so that a question asked by the
            // close cannot be mistaken for one asked by B.
            asked = scripted.count();
        }, true);
        QCOMPARE(asked, 1);
        QCOMPARE(scripted.count(), 1);
        // A quarter turn swaps width and height, so the undone turn has to show the sides swapped
        // back. Comparing with the turned size avoids assuming that the displayed picture has the
        // size of its file.
        QCOMPARE(shownAfterNo, turned.transposed());
        QVERIFY(!changedAfterNo);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
    }

    // Exit button, Escape and close box: the window hides and the shown
    // picture is left once (one question about its change).
    void everyWayOfClosingLeavesThePictureOnce_data()
    {
        // Numbers the branches in the test below: 0 clicks the exit button, 1 presses Escape, any
        // other value closes the window.
        QTest::addColumn<int>("way");
        QTest::newRow("exit button") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }
    void everyWayOfClosingLeavesThePictureOnce()
    {
        QFETCH(int, way);
        ZelkScriptedRequester& scripted = *m_answers;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        bool hidden = false;
        runShow(47, {m_pictures.first()}, [&] {
            // The turn makes leaving the picture ask. The number of questions then equals the
            // number of times the picture was left, which a way of closing that runs through two
            // paths would raise to two.
            bestShowPageViewer()->effects()->rotateCCW();
            if (way == 0)
                QTest::mouseClick(named<QToolButton>(QStringLiteral("bestshowExit")), Qt::LeftButton);
            else if (way == 1)
                QTest::keyClick(m_window, Qt::Key_Escape);
            else
                m_window->close();
            // A button's shortcut clicks it with a short delay.
            QTRY_VERIFY(!m_window->isVisible());
            // Reached only when the wait above succeeded; otherwise the lambda has returned and
            // hidden keeps its false.
            hidden = !m_window->isVisible();
        }, true);
        QVERIFY(hidden);
        QCOMPARE(scripted.count(), 1);
        QVERIFY(scripted.errors().isEmpty());
    }

    // Without a runner the window runs where the requester runs dialogs.
    void theWindowRunsThroughTheRequester()
    {
        // cleanup() and runShow() both take the runner out, so none is set here and start() turns
        // to the requester. The scripted Escape then closes the window.
        ZelkScriptedRequester& scripted = *m_answers;
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        QString heading;
        // Called while the dialog is up, the moment at which the heading must already be filled.
        // It is the first label inside the information section.
        scripted.setOnDialog([&](QDialog* dialog) {
            heading = dialog->findChild<QWidget*>(QStringLiteral("bestshowInfo"))->findChild<QLabel*>()->text();
        });
        // The second picture of three is named, hence the heading "2 von 3".
        bestShowPageViewer()->start(47, m_pictures, m_pictures.at(1));
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().kind, ZelkScriptedRequester::Request::Dialog);
        QCOMPARE(scripted.lastRequest().title, m_window->windowTitle());
        // The page was filled before the window ran.
        QCOMPARE(heading, QStringLiteral("2 von 3"));
        QVERIFY(scripted.errors().isEmpty());
    }

    // The effect radios exclude each other; the mirror buttons leave them.
    void oneEffectAtATime()
    {
        runShow(47, {m_pictures.first()}, [&] {
            QVERIFY(named<QFrame>(QStringLiteral("bestshowEffects"))->isVisible());
            QTest::mouseClick(radio(QStringLiteral("Graustufen")), Qt::LeftButton);
            QCOMPARE(bestShowPageViewer()->effect(), 1);
            QTest::mouseClick(radio(QStringLiteral("Sepia-Effekt")), Qt::LeftButton);
            QCOMPARE(bestShowPageViewer()->effect(), 2);
            // Mirroring is not one of the exclusive choices: the three checks that follow expect
            // Sepia to stay the only one of these radios that is set.
            QTest::mouseClick(pushButton(QStringLiteral("Horizontal spiegeln")), Qt::LeftButton);
            QVERIFY(radio(QStringLiteral("Sepia-Effekt"))->isChecked());
            QVERIFY(!radio(QStringLiteral("Graustufen"))->isChecked());
            QVERIFY(!radio(QStringLiteral("Originalfarben"))->isChecked());
            QTest::mouseClick(radio(QStringLiteral("Originalfarben")), Qt::LeftButton);
        });
        // Looked at after the window has closed: the radio last chosen is still set.
        QVERIFY(radio(QStringLiteral("Originalfarben"))->isChecked());
    }

    // Each effect radio shows its own effect.
    void everyEffectRadioShowsItsEffect_data()
    {
        // The codes do not run in step with the captions (line drawing 1 is 5, line drawing 2 is
        // 7, x-ray is 11), so each row spells out its own pair.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::newRow("original") << QStringLiteral("Originalfarben") << 0;
        QTest::newRow("grey") << QStringLiteral("Graustufen") << 1;
        QTest::newRow("sepia") << QStringLiteral("Sepia-Effekt") << 2;
        QTest::newRow("false colours") << QStringLiteral("Fehlfarben") << 3;
        QTest::newRow("negative") << QStringLiteral("Dia-Negativ") << 4;
        QTest::newRow("relief") << QStringLiteral("Relief") << 6;
        QTest::newRow("x-ray") << QStringLiteral("Röntgen") << 11;
        QTest::newRow("line drawing 1") << QStringLiteral("Strichzeichnung 1") << 5;
        QTest::newRow("line drawing 2") << QStringLiteral("Strichzeichnung 2") << 7;
    }
    void everyEffectRadioShowsItsEffect()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        // Leaving the changed picture asks once.
        *m_answers << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        int effect = -1;
        bool changed = false;
        runShow(47, {m_pictures.first()}, [&] {
            // Another effect is chosen first so that the second click really switches something:
            // clicking a radio that is already set changes nothing, and Originalfarben is set from
            // the start. Graustufen serves as the other one, except for its own row, where Sepia
            // takes its place.
            const QString other = code == 1 ? QStringLiteral("Sepia-Effekt") : QStringLiteral("Graustufen");
            // On the round mark: a short text leaves the radio's middle outside.
            const QPoint mark(6, radio(text)->height() / 2);
            QTest::mouseClick(radio(other), Qt::LeftButton, {}, mark);
            QTest::mouseClick(radio(text), Qt::LeftButton, {}, mark);
            effect = bestShowPageViewer()->effect();
            // Expected to be true for Originalfarben as well: going to Graustufen and back still
            // leaves the picture marked as changed.
            changed = bestShowPageViewer()->pictureChanged();
        });
        QCOMPARE(effect, code);
        QVERIFY(changed);
    }

    // The turning and mirroring buttons and keys each change the picture.
    void everyTurnAndMirrorControlChangesThePicture_data()
    {
        // Holds either a caption or an object name; it is empty in the rows that press a key. A
        // key of 0 means that the row clicks a button.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<QSize>("size");
        // The pictures are 60 x 40: a quarter turn swaps the sides, mirroring keeps them.
        const QSize turned(40, 60);
        const QSize kept(60, 40);
        QTest::newRow("mirror button H") << QStringLiteral("Horizontal spiegeln") << 0 << kept;
        QTest::newRow("mirror button V") << QStringLiteral("Vertikal spiegeln") << 0 << kept;
        QTest::newRow("turn button CW") << QStringLiteral("bestshowRotateCW") << 0 << turned;
        QTest::newRow("turn button CCW") << QStringLiteral("bestshowRotateCCW") << 0 << turned;
        for (const int key : {int(Qt::Key_H), int(Qt::Key_V)})
            QTest::addRow("key %s", qPrintable(QKeySequence(key).toString())) << QString() << key << kept;
        for (const int key : {int(Qt::Key_R), int(Qt::Key_L), int(Qt::Key_S), int(Qt::Key_W)})
            QTest::addRow("key %s", qPrintable(QKeySequence(key).toString())) << QString() << key << turned;
    }
    void everyTurnAndMirrorControlChangesThePicture()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(QSize, size);
        // Leaving the changed picture asks once.
        *m_answers << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        int changes = 0;
        QSize working;
        runShow(47, {m_pictures.first()}, [&] {
            // Made inside the show, after the picture was opened, so the opening does not count as
            // a change.
            QSignalSpy changed(bestShowPageViewer(), &ETBestShowController::imageChanged);
            // A key row presses its key. Otherwise the text is tried as a tool button's object
            // name, as with bestshowRotateCW; the mirror captions match none and fall through to
            // the search by caption.
            if (key)
                QTest::keyClick(m_window, Qt::Key(key));
            else if (auto* tool = named<QToolButton>(button))
                QTest::mouseClick(tool, Qt::LeftButton);
            else
                QTest::mouseClick(pushButton(button), Qt::LeftButton);
            // A button's shortcut clicks it with a short delay.
            QTRY_COMPARE(changed.count(), 1);
            // Copied out before the window closes, since the spy lives only as long as the steps.
            changes = int(changed.count());
            working = bestShowPageViewer()->workingImage().size();
        }, true);
        QCOMPARE(changes, 1);
        QCOMPARE(working, size);
    }

    // A slider reports once, when its handle is let go.
    void slidersReportOnRelease_data()
    {
        QTest::addColumn<QString>("section");
        // Position in the sliders array of the test below; the two orders have to be kept the
        // same.
        QTest::addColumn<int>("slider");
        QTest::newRow("brightness") << QStringLiteral("Helligkeit") << 0;
        QTest::newRow("contrast") << QStringLiteral("Helligkeit") << 1;
        QTest::newRow("saturation") << QStringLiteral("Helligkeit") << 2;
        QTest::newRow("hue") << QStringLiteral("Farbton") << 3;
        QTest::newRow("tint") << QStringLiteral("Farbton") << 4;
    }
    void slidersReportOnRelease()
    {
        QFETCH(QString, section);
        QFETCH(int, slider);
        int whileMoving = -1;
        int afterRelease = -1;
        runShow(47, {m_pictures.first()}, [&] {
            // Opens the section holding the slider, which has to be visible for the check that
            // follows.
            QTest::mouseClick(pushButton(section), Qt::LeftButton);
            const ETBestShowController::Widgets& widgets = bestShowPageViewer()->widgets();
            ETSlider* sliders[] = {widgets.brightnessSlider, widgets.contrastSlider, widgets.saturationSlider,
                                   widgets.hueSlider, widgets.tintSlider};
            QVERIFY(sliders[slider]->isVisible());
            auto* groove = sliders[slider]->findChild<QSlider*>();
            QSignalSpy corrected(bestShowPageViewer(), &ETBestShowController::imageChanged);
            // Marks the handle as held without a mouse. The positions set next, from 5 to 25 above
            // the minimum, then count as dragging, and the release below makes the slider emit
            // sliderReleased.
            groove->setSliderDown(true);
            for (int step = 1; step <= 5; ++step)
                groove->setSliderPosition(groove->minimum() + step * 5);
            whileMoving = int(corrected.count());
            groove->setSliderDown(false);
            // Read straight after the release with no waiting, so the correction has to be done
            // within the release itself.
            afterRelease = int(corrected.count());
            QVERIFY(bestShowPageViewer()->pictureChanged());
            // Puts the shared panel back on the effects section for the next row.
            bestShowPageViewer()->showEffekteView();
        });
        QCOMPARE(whileMoving, 0);
        QCOMPARE(afterRelease, 1);
    }

    // Releasing the hue slider corrects the picture first, then recolours
    // the tint slider's groove.
    void hueCorrectsBeforeTheTintGrooveFollows()
    {
        QColor grooveWhenCorrected;
        QColor grooveAfter;
        bool corrected = false;
        runShow(47, {m_pictures.first()}, [&] {
            QTest::mouseClick(pushButton(QStringLiteral("Farbton")), Qt::LeftButton);
            const ETBestShowController::Widgets& widgets = bestShowPageViewer()->widgets();
            ETSlider* tint = widgets.tintSlider;
            // The probe samples the groove at the moment the picture is reported as changed. If
            // the groove were recoloured first, the sample would already carry the new hue.
            const QMetaObject::Connection probe =
                connect(bestShowPageViewer(), &ETBestShowController::imageChanged, m_window,
                        [&] {
                            corrected = true;
                            grooveWhenCorrected = bestShowPageGrooveEnd(tint);
                        });
            auto* groove = widgets.hueSlider->findChild<QSlider*>();
            groove->setSliderDown(true);
            // Position 240 is the hue itself: fully saturated and bright it is pure blue, the
            // colour expected at the groove's end after the release.
            groove->setSliderPosition(240);
            groove->setSliderDown(false);
            // The probe writes to local variables of this test, while both the viewer and the
            // window live on, so it has to be cut before the test returns.
            disconnect(probe);
            grooveAfter = bestShowPageGrooveEnd(tint);
            bestShowPageViewer()->showEffekteView();
        });
        // Needed beside the inequality below: had the probe never run, the colour would still be
        // invalid, and that too differs from blue.
        QVERIFY(corrected);
        QVERIFY(grooveWhenCorrected != QColor::fromHsv(240, 255, 255));
        QCOMPARE(grooveAfter, QColor::fromHsv(240, 255, 255));
    }

    void sectionFramesHideAndDisable_data()
    {
        // A new row needs an entry in the map of the test below as well. For an unknown name
        // value() gives a null member pointer, which must not be called.
        QTest::addColumn<QString>("frame");
        QTest::newRow("effects") << QStringLiteral("bestshowEffects");
        QTest::newRow("crop") << QStringLiteral("bestshowCrop");
        QTest::newRow("brightness") << QStringLiteral("bestshowTVSet");
        QTest::newRow("hue") << QStringLiteral("bestshowHSV");
        QTest::newRow("red eye") << QStringLiteral("bestshowRedEye");
        QTest::newRow("information") << QStringLiteral("bestshowInfo");
    }
    void sectionFramesHideAndDisable()
    {
        QFETCH(QString, frame);
        const QMap<QString, void (ETBestShowController::*)(bool)> signalOf{
            {QStringLiteral("bestshowEffects"), &ETBestShowController::enableEffectsFrame},
            {QStringLiteral("bestshowCrop"), &ETBestShowController::enableAspectFrame},
            {QStringLiteral("bestshowTVSet"), &ETBestShowController::enableTVSetFrame},
            {QStringLiteral("bestshowHSV"), &ETBestShowController::enableHSVFrame},
            {QStringLiteral("bestshowRedEye"), &ETBestShowController::enableRedEyeFrame},
            {QStringLiteral("bestshowInfo"), &ETBestShowController::enableInfoFrame},
        };
        auto* section = named<QFrame>(frame);
        // Calling a signal emits it, so the chosen one can be sent through a pointer to member.
        // Showing comes first so that hiding afterwards is a real change.
        ETBestShowController* viewer = bestShowPageViewer();
        (viewer->*signalOf.value(frame))(true);
        // isHidden() tells the frame's own state even though the window is closed throughout this
        // test.
        QVERIFY(!section->isHidden());
        QVERIFY(section->isEnabled());
        (viewer->*signalOf.value(frame))(false);
        QVERIFY(section->isHidden());
        QVERIFY(!section->isEnabled());
    }

    // Metadata off: rating, description and list stay visible but
    // disabled; the new-keyword frame goes.
    void metadataOffDisablesTheInformation()
    {
        ETBestShowController* viewer = bestShowPageViewer();
        // The section is switched on first, because a widget also counts as disabled when its
        // parent is. Otherwise the parts could be disabled for that reason and not through the
        // metadata signal.
        emit viewer->enableInfoFrame(true);
        emit viewer->enableFeatureXMP(false);
        for (const char* name : {"bestshowRatingFrame", "bestshowDescriptionFrame", "bestshowKeywordList"}) {
            auto* part = named<QWidget>(QString::fromLatin1(name));
            QVERIFY2(!part->isHidden() && !part->isEnabled(), name);
        }
        QVERIFY(named<QWidget>(QStringLiteral("bestshowNewKeywordFrame"))->isHidden());
        // Switching back on has to restore all four parts, the hidden new-keyword frame included.
        emit viewer->enableFeatureXMP(true);
        for (const char* name : {"bestshowRatingFrame", "bestshowDescriptionFrame", "bestshowKeywordList",
                                 "bestshowNewKeywordFrame"}) {
            auto* part = named<QWidget>(QString::fromLatin1(name));
            QVERIFY2(!part->isHidden() && part->isEnabled(), name);
        }
        emit viewer->enableInfoFrame(false);
    }

    // Return in the new-keyword line and " + " both add; " - " removes the
    // selected keyword.
    void keywordsAddedAndRemoved()
    {
        ETImage* picture = m_pictures.at(2);
        // Emptied so that the two keywords typed below are the whole list and "Strand" is sure to
        // be in row 0.
        picture->setKeywords({});
        QStringList shownKeywords;
        runShow(8, {picture}, [&] {
            // The section of a newly made controller; the show opens the
            // effects.
            bestShowPageViewer()->showEditMode(BESTHOW_INFO);
            QVERIFY(named<QFrame>(QStringLiteral("bestshowInfo"))->isVisible());
            auto* line = named<QLineEdit>(QStringLiteral("bestshowNewKeyword"));
            // The click gives the line the focus. The letters typed next include window keys (S
            // turns, A and D page), so they have to reach the line as text.
            QTest::mouseClick(line, Qt::LeftButton);
            QTest::keyClicks(line, QStringLiteral("Strand"));
            QTest::keyClick(line, Qt::Key_Return);
            // The line has to empty itself after adding, or "Meer" would be typed behind "Strand"
            // and become one keyword with it.
            QVERIFY(line->text().isEmpty());
            QTest::keyClicks(line, QStringLiteral("Meer"));
            QTest::mouseClick(named<QPushButton>(QStringLiteral("bestshowAddKeyword")), Qt::LeftButton);
            auto* list = named<QListView>(QStringLiteral("bestshowKeywords"));
            // Read before the removal, while both keywords are present; the picture's own list is
            // compared after it.
            for (int row = 0; row < list->model()->rowCount(); ++row)
                shownKeywords << list->model()->index(row, 0).data().toString();
            auto* remove = named<QPushButton>(QStringLiteral("bestshowRemoveKeyword"));
            // Selects "Strand". The selection is what enables the remove button, and clicking it
            // leaves "Meer" alone on the picture.
            list->selectionModel()->select(list->model()->index(0, 0), QItemSelectionModel::Select);
            QVERIFY(remove->isEnabled());
            QTest::mouseClick(remove, Qt::LeftButton);
            // Back to the effects, so that the shared window does not stay on the information
            // section.
            bestShowPageViewer()->showEffekteView();
        }, true);
        QCOMPARE(shownKeywords, (QStringList{QStringLiteral("Strand"), QStringLiteral("Meer")}));
        QCOMPARE(picture->keywords(), QStringList{QStringLiteral("Meer")});
    }
};

ZELK_TEST_MAIN(TestBestShowPage)
#include "tst_bestshowpage.moc"
