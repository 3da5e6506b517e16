// The wizard frame as the user meets it: the header and the button row, the
// navigation that skips pages whose screens do not apply, the buttons that
// follow the current page, final screens, closing on the last page, a page
// without screen, Escape, and what accepting runs afterwards.
#include "DemoResources.h"
#include "ZelkTestWidgets.h"
#include "WizardTestScreen.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETPlatformIndependent.h"
#include "ETProcessOrderWidgetBurn.h"
#include "ETProcessOrderWidgetPrepare.h"
#include "ETProcessOrderWidgetShowProgress.h"
#include "ETWizard.h"
#include "ETWizardScreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// A wizard of screens named by the list; the screens share one call log.
struct WizardFrameTestSet
{
    std::unique_ptr<ETWizard> wizard = std::make_unique<ETWizard>();
    // In the order of adding, so set[1] is the screen of the second name. The set itself does not
    // delete them.
    QList<WizardTest::Screen*> screens;
    // Entries read "b.atShow", screen name and method, so the order of calls can be checked across
    // screens.
    QStringList calls;

    explicit WizardFrameTestSet(const QStringList& names)
    {
        for (const QString& name : names)
            add(name);
    }
    WizardTest::Screen* add(const QString& name)
    {
        auto* screen = new WizardTest::Screen(wizard.get(), name);
        // Set before addScreen(), so that a call made while the screen is being added would be
        // logged too.
        screen->log = &calls;
        screens << screen;
        wizard->addScreen(screen);
        return screen;
    }
    WizardTest::Screen* operator[](int index) const { return screens.at(index); }
    // Reads the page on display, which can differ from wizard->currentScreen() when a screen
    // refuses to show itself. Without a page the result is an empty string.
    QString current() const { return wizard->currentPage() ? wizard->currentPage()->objectName() : QString(); }
    void show()
    {
        wizard->show();
        QVERIFY(QTest::qWaitForWindowExposed(wizard.get()));
    }
    void click(QPushButton* button) const { QTest::mouseClick(button, Qt::LeftButton); }
};

// Records the order of the end of accept().
class WizardFrameTestWizard : public ETWizard
{
public:
    // Must be set before the wizard is accepted or rejected, since cleanup() writes through it
    // unchecked.
    QStringList* log = nullptr;

protected:
    // Notes whether the window is still up, which tells cleanup before hiding ("visible=1") from
    // cleanup after it ("visible=0").
    void cleanup() override { *log << QStringLiteral("cleanup visible=%1").arg(isVisible()); }
};

} // namespace

// Drives a real wizard with mouse and key events. A test builds a small set of named screens, sets
// their answers through fields such as applies or goesOn, shows the wizard and then compares the
// page, the buttons and the calls the screens received. The update check and the screen size
// overrides are static and outlive a wizard, so they have to be taken back after use.
class TestWizardFrame : public QObject
{
    Q_OBJECT

private slots:
    // The header's gradient and logo come from the resource folder.
    void initTestCase() { QVERIFY(!DemoResources::useCopy().isEmpty()); }

    // The update check set in the accept test refers to that test's local variables, so it must
    // not stay behind for a later wizard.
    void cleanup() { ETWizard::setUpdateCheck({}); }

    void frameHasHeaderAndButtonRowInOrder()
    {
        WizardFrameTestSet set({QStringLiteral("a")});
        set.show();
        QCOMPARE(set.wizard->header()->height(), 80);
        QVERIFY(set.wizard->isModal());
        auto* row = qobject_cast<QHBoxLayout*>(set.wizard->layout()->itemAt(2)->layout());
        QVERIFY(row);
        QVERIFY(row->itemAt(0)->spacerItem());
        QStringList texts;
        // Starts at 1 because item 0 is the spacer, which has no widget to read a text from.
        for (int i = 1; i < row->count(); ++i)
            texts << qobject_cast<QPushButton*>(row->itemAt(i)->widget())->text();
        QCOMPARE(texts, (QStringList{"Abbrechen", "< Zurück", "Weiter >", "Fertig"}));
        QVERIFY(set.wizard->nextButton()->isDefault());
        auto* logo = set.wizard->header()->findChild<QLabel*>(QStringLiteral("wizardLogo"));
        QVERIFY(logo && !logo->pixmap().isNull());
        QCOMPARE(set.wizard->cancelButton()->focusPolicy(), Qt::NoFocus);
    }

    void inappropriatePagesAreSkippedBothWays()
    {
        WizardFrameTestSet set({"a", "b", "c"});
        // With b out of the way, Next leads from a to c and Back from c to a. b must not even get
        // its atShow, and leaving c backwards asks c once through atBack.
        set[1]->applies = false;
        set.show();
        QCOMPARE(set.current(), QStringLiteral("a"));
        QVERIFY(set.wizard->nextButton()->isEnabled());
        QVERIFY(!set.wizard->backButton()->isEnabled());
        set.click(set.wizard->nextButton());
        QCOMPARE(set.current(), QStringLiteral("c"));
        QCOMPARE(set[1]->count("atShow"), 0);
        QVERIFY(set.wizard->backButton()->isEnabled());
        set.click(set.wizard->backButton());
        QCOMPARE(set.current(), QStringLiteral("a"));
        QCOMPARE(set[2]->count("atBack"), 1);
    }

    void nextIsOffWhenNothingAppropriateLiesAhead()
    {
        WizardFrameTestSet set({"a", "b"});
        // b is the one page ahead and does not apply, so Next has nowhere to go although a is not
        // the last page.
        set[1]->applies = false;
        set.show();
        QVERIFY(!set.wizard->nextButton()->isEnabled());
        // Not the last page of the stack, nobody enabled finishing.
        QVERIFY(!set.wizard->finishButton()->isVisible());
        // A click on a disabled button has no effect; the page must still be a.
        set.click(set.wizard->nextButton());
        QCOMPARE(set.current(), QStringLiteral("a"));
    }

    void newPageKeepsNextOffUntilItsFirstCheck()
    {
        WizardFrameTestSet set({"a", "b"});
        QWidget* page = set[0]->widget();
        QVERIFY(!set.wizard->isNextEnabled(page));
        QVERIFY(!set.wizard->nextButton()->isEnabled());
        // Adding a screen does not check it, so Next stays off. Showing the wizard then runs
        // exactly one check, whose result switches the button on.
        QCOMPARE(set[0]->count("checkIntegrity"), 0);
        set.show();
        QCOMPARE(set[0]->count("checkIntegrity"), 1);
        QVERIFY(set.wizard->nextButton()->isEnabled());
    }

    void integrityCheckDecidesNext()
    {
        WizardFrameTestSet set({"a", "b"});
        set[0]->integrity = false;
        set.show();
        QVERIFY(!set.wizard->nextButton()->isEnabled());
        set[0]->integrity = true;
        // Makes the wizard ask the current screen again. The same page goes from Next off to Next
        // on, without any navigation.
        set.wizard->checkIntegrity(QStringLiteral("typed"));
        QVERIFY(set.wizard->nextButton()->isEnabled());
    }

    void atNextAndAtBackFalseKeepThePage()
    {
        WizardFrameTestSet set({"a", "b"});
        // Each screen can veto leaving: atNext keeps a in place until goesOn is true again, and
        // atBack then keeps b.
        set[0]->goesOn = false;
        set[1]->goesBack = false;
        set.show();
        set.click(set.wizard->nextButton());
        QCOMPARE(set.current(), QStringLiteral("a"));
        set[0]->goesOn = true;
        set.click(set.wizard->nextButton());
        QCOMPARE(set.current(), QStringLiteral("b"));
        set.click(set.wizard->backButton());
        QCOMPARE(set.current(), QStringLiteral("b"));
    }

    void lastPageShowsFinishEnabled()
    {
        WizardFrameTestSet set({"a", "b"});
        set.show();
        QVERIFY(!set.wizard->finishButton()->isVisible());
        set.click(set.wizard->nextButton());
        QVERIFY(set.wizard->finishButton()->isVisible());
        QVERIFY(set.wizard->finishButton()->isEnabled());
        QVERIFY(!set.wizard->nextButton()->isEnabled());
        // Finish shown on another page exactly when enabled for it.
        set.click(set.wizard->backButton());
        QVERIFY(!set.wizard->finishButton()->isVisible());
        // Takes effect at once for the page on display; no page change is needed to bring the
        // button up.
        set.wizard->setFinishEnabled(set[0]->widget(), true);
        QVERIFY(set.wizard->finishButton()->isVisible());
        QVERIFY(set.wizard->finishButton()->isEnabled());
    }

    void showEventShowsPageZeroEvenWhenNotAppropriate()
    {
        WizardFrameTestSet set({"a", "b"});
        // Page zero is exempt from skipping: it is shown and gets its atShow although its screen
        // does not apply.
        set[0]->applies = false;
        set.show();
        QCOMPARE(set[0]->count("atShow"), 1);
        QCOMPARE(set.current(), QStringLiteral("a"));
        QCOMPARE(set.wizard->currentScreen(), set[0]);
    }

    void atShowFalseLeavesThePageHiddenButTheScreenCurrent()
    {
        WizardFrameTestSet set({"a", "b", "c"});
        // A false from atShow does not stop the move. b becomes the current screen and is still
        // asked for autoAdvance, while a stays on display.
        set[1]->shows = false;
        set.show();
        set.click(set.wizard->nextButton());
        QCOMPARE(set.current(), QStringLiteral("a"));
        QCOMPARE(set.wizard->currentScreen(), set[1]);
        QCOMPARE(set[1]->count("autoAdvance"), 1);
        // Cutting the log at the first b.atShow leaves what the click on Next caused from there
        // on. The closing check goes to a, the page on display, and not to b, the current screen.
        QCOMPARE(set.calls.mid(set.calls.indexOf("b.atShow")), (QStringList{"b.atShow", "b.autoAdvance", "a.checkIntegrity"}));
    }

    void autoAdvanceGoesOnAtOnce()
    {
        WizardFrameTestSet set({"a", "b", "c"});
        // One click moves two pages: b is shown, advances by itself through its own atNext and
        // gives way to c. Its integrity check does not run, because b has been left by then.
        set[1]->advances = true;
        set.show();
        set.click(set.wizard->nextButton());
        QCOMPARE(set.current(), QStringLiteral("c"));
        QCOMPARE(set[1]->count("atNext"), 1);
        QCOMPARE(set[1]->count("checkIntegrity"), 0);
    }

    void finalScreenHidesNavigationAndCancel()
    {
        WizardFrameTestSet set({"a", "b", "c"});
        // The final screen stands in the middle on purpose. Although c follows, b must behave as
        // the end: Finish is on without a call to setFinishEnabled(), and there is no other button
        // to leave by.
        set[1]->makeFinal();
        set.show();
        set.click(set.wizard->nextButton());
        QCOMPARE(set.current(), QStringLiteral("b"));
        QVERIFY(!set.wizard->nextButton()->isVisible());
        QVERIFY(!set.wizard->backButton()->isVisible());
        QVERIFY(!set.wizard->cancelButton()->isVisible());
        QVERIFY(set.wizard->finishButton()->isVisible());
        QVERIFY(set.wizard->isFinishEnabled(set[1]->widget()));
        set.click(set.wizard->finishButton());
        QCOMPARE(set.wizard->result(), int(QDialog::Accepted));
    }

    // On a final page Return finishes, also when one of the page's own
    // buttons ("Drucken") has the focus.
    void returnOnAFinalPageFinishes()
    {
        WizardFrameTestSet set({"a", "b"});
        set[1]->makeFinal();
        auto* print = new QPushButton(QStringLiteral("Drucken"), set[1]->widget());
        int printed = 0;
        connect(print, &QPushButton::clicked, this, [&printed] { ++printed; });
        set.show();
        set.click(set.wizard->nextButton());
        QCOMPARE(set.current(), QStringLiteral("b"));
        QVERIFY(set.wizard->finishButton()->isDefault());
        // A push button in a dialog is auto-default, so with the focus it would normally take
        // Return for itself. The wizard has to keep Return for Finish: printed stays 0 and the
        // dialog ends as accepted.
        print->setFocus();
        QTest::keyClick(print, Qt::Key_Return);
        QCOMPARE(printed, 0);
        QVERIFY(!set.wizard->isVisible());
        QCOMPARE(set.wizard->result(), int(QDialog::Accepted));
    }

    // Pages taller than the room below the wizard move it up, its frame
    // still on the screen; the screen is the one the program reads.
    void aTallPageKeepsTheWizardOnTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("pageHeight");
        // From y = 300 a page of 850 ends at 1150, below a screen of 1024. In the next row 300 +
        // 600 = 900 passes 768. Header and button row come on top of that, so both wizards have to
        // move up.
        QTest::newRow("1280x1024") << QSize(1280, 1024) << 850;
        QTest::newRow("1024x768") << QSize(1024, 768) << 600;
    }
    void aTallPageKeepsTheWizardOnTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(int, pageHeight);
        // Set before the wizard is built, one width and one height for a single screen.
        ETPlatformIndependent::setScreenWidthsOverride({screen.width()});
        ETPlatformIndependent::setScreenHeightsOverride({screen.height()});
        WizardFrameTestSet set({"a", "b"});
        set[1]->widget()->setMinimumHeight(pageHeight);
        // Placed where the pages' height reaches below the screen.
        set.wizard->move(200, 300);
        set.show();
        const QRect area(QPoint(0, 0), screen);
        for (const QString& page : {QStringLiteral("a"), QStringLiteral("b")}) {
            // The first round checks the wizard as it opens on a; the second clicks Next once and
            // checks again after the page change.
            if (set.current() != page)
                set.click(set.wizard->nextButton());
            QCOMPARE(set.current(), page);
            // With room for a window manager's title bar and border.
            const QRect frame = ZelkTest::withWindowFrame(set.wizard.get());
            QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1: %2,%3 %4x%5")
                                                          .arg(page)
                                                          .arg(frame.x())
                                                          .arg(frame.y())
                                                          .arg(frame.width())
                                                          .arg(frame.height())));
        }
        // The wizard must fit by moving, not by squeezing the tall page below its minimum height.
        QVERIFY(set.wizard->height() >= pageHeight);
        // Empty lists take the overrides back, so the following tests do not run on the pretended
        // screen.
        ETPlatformIndependent::setScreenWidthsOverride({});
        ETPlatformIndependent::setScreenHeightsOverride({});
    }

    void hidingOnTheLastPageRunsItsAtNext()
    {
        WizardFrameTestSet set({"a", "b"});
        set.show();
        // Closing on a, which is not the last page, runs no atNext. Showing the wizard again
        // starts at page zero, so one click reaches b, and hiding there runs b's atNext without a
        // click on Next.
        set.wizard->hide();
        QCOMPARE(set[0]->count("atNext"), 0);
        set.show();
        set.click(set.wizard->nextButton());
        set.wizard->hide();
        QCOMPARE(set[1]->count("atNext"), 1);
    }

    void pageWithoutScreenIsLoggedAndSkipped()
    {
        WizardFrameTestSet set({"a"});
        auto* loose = new QWidget;
        loose->setObjectName(QStringLiteral("p"));
        // The pages are now a, p, c. p gets no screen, so the search for the next page has to log
        // it and pass over it in both directions.
        set.wizard->addPage(loose);
        set.add(QStringLiteral("c"));
        // Created before show(), because the warning already comes while the wizard opens and
        // looks for a page to go on to.
        ZelkTest::MessageRecorder recorder;
        set.show();
        QVERIFY(recorder.warnings().contains(QStringLiteral("ETWizard::appropriate()  widget \"p\" has no screen!?")));
        set.click(set.wizard->nextButton());
        QCOMPARE(set.current(), QStringLiteral("c"));
        set.click(set.wizard->backButton());
        QCOMPARE(set.current(), QStringLiteral("a"));
    }

    void escapeCancels()
    {
        WizardFrameTestSet set({"a", "b"});
        set.show();
        set.wizard->activateWindow();
        // The Escape shortcut works in the active window, so the key waits until the wizard has
        // become that.
        QVERIFY(QTest::qWaitForWindowActive(set.wizard.get()));
        QTest::keyClick(set.wizard.get(), Qt::Key_Escape);
        // The shortcut clicks "Abbrechen" the way a button shows a click.
        QTRY_VERIFY(!set.wizard->isVisible());
        QCOMPARE(set.wizard->result(), int(QDialog::Rejected));
        // The wizard's frame alone does not ask the screen to cancel.
        QCOMPARE(set[0]->count("cancel"), 0);
    }

    void acceptRunsCleanupThenUpdateCheckOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::newRow("flag set") << true;
        QTest::newRow("flag clear") << false;
    }
    void acceptRunsCleanupThenUpdateCheckOnlyWhenAsked()
    {
        QFETCH(bool, asked);
        QStringList log;
        WizardFrameTestWizard wizard;
        wizard.log = &log;
        auto* screen = new WizardTest::Screen(&wizard, QStringLiteral("a"));
        wizard.addScreen(screen);
        // Logs the result at the time of the call. "update result=1" therefore shows that the
        // dialog was already accepted when the check ran.
        ETWizard::setUpdateCheck([&] { log << QStringLiteral("update result=%1").arg(wizard.result()); });
        wizard.setUpdateCheckAfterAccept(asked);
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        // The only page is also the last one, so Finish can be clicked straight away.
        QTest::mouseClick(wizard.finishButton(), Qt::LeftButton);
        QStringList expected{QStringLiteral("cleanup visible=1")};
        if (asked)
            expected << QStringLiteral("update result=%1").arg(int(QDialog::Accepted));
        QCOMPARE(log, expected);
        // Rejecting never runs the check.
        log.clear();
        wizard.show();
        // Rejecting still runs cleanup() while the window is visible. In the "flag set" row this
        // also shows that the flag alone does not start the check.
        wizard.reject();
        QCOMPARE(log, QStringList{QStringLiteral("cleanup visible=1")});
    }

    // The frame on a processing page (progress display under a picture) and
    // on the burn step list, saved for a look.
    void frameForALook()
    {
        const QString shots = ZelkTest::screenshotFolder();
        // Without the screenshot folder there is nothing to save, so the test counts as skipped
        // and not as failed.
        if (shots.isEmpty())
            QSKIP("ZELK_SCREENSHOTS names no folder");
        WizardFrameTestSet set({"processing", "burn"});
        set.wizard->resize(760, 560);
        for (int i : {0, 1}) {
            auto* page = qobject_cast<QLabel*>(set[i]->widget());
            // The test page is a label; its text is cleared because the layout covers the same
            // area.
            page->setText(QString());
            auto* layout = new QVBoxLayout(page);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(5);
            auto* progress = new ETProcessOrderWidgetShowProgress(page);
            if (i == 0) {
                auto* picture = new ETProcessOrderWidgetPrepare(page);
                // A sky over a meadow stands for the picture being prepared.
                QImage photo(600, 400, QImage::Format_RGB32);
                photo.fill(QColor(110, 160, 220));
                QPainter painter(&photo);
                painter.fillRect(0, 260, 600, 140, QColor(80, 150, 70));
                // Painting has to be finished before the image is handed on.
                painter.end();
                picture->showImage(photo);
                // Stretch 1 gives the picture the spare height, and the progress display added
                // below keeps to what it needs.
                layout->addWidget(picture, 1);
                progress->startTask(QStringLiteral("Bilder vorbereiten"), 40);
                progress->setProgressWithTime(0);
            } else {
                auto* burn = new ETProcessOrderWidgetBurn(page);
                // The bits 1, 2 and 16 name three steps. Step 1 is begun and ended, 2 is left
                // running and 16 is not begun, so the picture shows all three states.
                burn->configureBoxStack(1 | 2 | 16);
                burn->beginAction(1);
                burn->endAction(1);
                burn->beginAction(2);
                layout->addWidget(burn, 1);
                progress->beginBurn();
            }
            layout->addWidget(progress);
        }
        set.show();
        // Lets pending events and repaints run before the window is grabbed.
        QTest::qWait(300);
        QVERIFY(set.wizard->grab().save(shots + QStringLiteral("/ETWizardProcessing.png")));
        set.click(set.wizard->nextButton());
        QTest::qWait(300);
        QVERIFY(set.wizard->grab().save(shots + QStringLiteral("/ETWizardBurn.png")));
    }
};

ZELK_TEST_MAIN(TestWizardFrame)
#include "tst_wizardframe.moc"
