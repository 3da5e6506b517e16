// The screen base and the branch classes: a screen that overrides nothing,
// which branch applies to which order path, the cancel button, the retry
// question after a network error and the form look-up.
#include "WizardTestScreen.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETOrderWizard.h"
#include "ETProgressDialogController.h"
#include "ETWizardScreen.h"
#include "ETWizardScreenCDBranch.h"
#include "ETWizardScreenNetBranch.h"
#include "ETWizardScreenNetOrderBranch.h"
#include "ETWizardScreenNetSecurityBranch.h"

#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The base screen with its helpers reachable.
class WizardScreenTestPlain : public ETWizardScreen
{
public:
    explicit WizardScreenTestPlain(ETWizard* wizard)
        : ETWizardScreen(wizard)
    {
        // The page is an empty widget without an object name, so the tests identify it by the
        // pointer that widget() returns.
        setWidget(new QWidget);
    }
    using ETWizardScreen::askRetryAfterNetworkError;
    using ETWizardScreen::findField;
    using ETWizardScreen::isCancelEnabled;
    using ETWizardScreen::setCancelEnabled;
    using ETWizardScreen::setProgress;
};

} // namespace

class TestWizardScreen : public QObject
{
    Q_OBJECT

private slots:
    void screenOverridingNothingLetsTheUserOnAfterOneCheck()
    {
        ETOrderWizard wizard;
        auto* plain = new WizardScreenTestPlain(&wizard);
        wizard.addScreen(plain);
        wizard.addScreen(new WizardTest::Screen(&wizard, QStringLiteral("next")));
        QVERIFY(!plain->parent());
        QVERIFY(!plain->isFinal());
        // Next is off until the page has been shown. The same button is on at the second look,
        // after the window is exposed, although the screen itself reports nothing.
        QVERIFY(!wizard.nextButton()->isEnabled());
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        QVERIFY(wizard.nextButton()->isEnabled());
        QTest::mouseClick(wizard.nextButton(), Qt::LeftButton);
        QCOMPARE(wizard.currentPage()->objectName(), QStringLiteral("next"));
        QTest::mouseClick(wizard.backButton(), Qt::LeftButton);
        QCOMPARE(wizard.currentPage(), plain->widget());
    }

    void branchesFollowTheOrderPath_data()
    {
        QTest::addColumn<bool>("cd");
        QTest::addColumn<bool>("login");
        QTest::addColumn<bool>("orderBranch");
        QTest::addColumn<bool>("forgotten");
        // Expected: CD, Net, NetOrder, NetSecurity.
        QTest::addColumn<QList<bool>>("applies");
        // The CD row sets orderBranch and forgotten as well, so with login off neither flag may
        // bring up a Net branch. In the login rows Net goes along with exactly one of its two
        // sub-branches: the order branch gives NetOrder, a forgotten password gives NetSecurity.
        QTest::newRow("CD burnt here") << true << false << true << true << QList<bool>{true, false, false, false};
        QTest::newRow("login, ordering") << false << true << true << false << QList<bool>{false, true, true, false};
        QTest::newRow("login, forgotten") << false << true << false << true << QList<bool>{false, true, false, true};
        QTest::newRow("login path off, forgotten set")
            << false << false << false << true << QList<bool>{false, false, false, false};
    }
    void branchesFollowTheOrderPath()
    {
        QFETCH(bool, cd);
        QFETCH(bool, login);
        QFETCH(bool, orderBranch);
        QFETCH(bool, forgotten);
        QFETCH(QList<bool>, applies);
        ETOrderWizard wizard;
        wizard.setCDOrder(cd);
        wizard.setOrderBranch(orderBranch);
        wizard.setPasswordForgotten(forgotten);
        wizard.setLoginPath(login);
        // On the login path the flags are set a second time after setLoginPath(), so the row's
        // values hold even if switching the path on changes them. With login off the Net branches
        // are expected to be false whatever the two flags say.
        if (login) {
            wizard.setOrderBranch(orderBranch);
            wizard.setPasswordForgotten(forgotten);
        }
        WizardTest::BranchScreen<ETWizardScreenOrder> order(&wizard);
        WizardTest::BranchScreen<ETWizardScreenCDBranch> cdScreen(&wizard);
        WizardTest::BranchScreen<ETWizardScreenNetBranch> net(&wizard);
        WizardTest::BranchScreen<ETWizardScreenNetOrderBranch> netOrder(&wizard);
        WizardTest::BranchScreen<ETWizardScreenNetSecurityBranch> security(&wizard);
        QVERIFY(order.appropriate());
        // The extra parentheses keep the commas of the braced list from being taken as separators
        // of macro arguments.
        QCOMPARE((QList<bool>{cdScreen.appropriate(), net.appropriate(), netOrder.appropriate(), security.appropriate()}),
                 applies);
        // The screens live on the stack and are not handed to addScreen(), so the test deletes
        // their pages itself, while the screens still exist.
        for (QWidget* page : {order.widget(), cdScreen.widget(), net.widget(), netOrder.widget(), security.widget()})
            delete page;
    }

    // A forgotten-password screen between two others is skipped once the
    // login path is switched off.
    void securityScreenIsSkippedWithoutLoginPath()
    {
        ETOrderWizard wizard;
        wizard.setLoginPath(true);
        wizard.setPasswordForgotten(true);
        wizard.addScreen(new WizardTest::Screen(&wizard, QStringLiteral("a")));
        auto* security = new WizardTest::BranchScreen<ETWizardScreenNetSecurityBranch>(&wizard);
        security->widget()->setObjectName(QStringLiteral("security"));
        wizard.addScreen(security);
        wizard.addScreen(new WizardTest::Screen(&wizard, QStringLiteral("c")));
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        QTest::mouseClick(wizard.nextButton(), Qt::LeftButton);
        QCOMPARE(wizard.currentPage()->objectName(), QStringLiteral("security"));
        QTest::mouseClick(wizard.backButton(), Qt::LeftButton);
        wizard.setLoginPath(false);
        // Set again after the path was switched off, so that the login path alone keeps the page
        // away and not a cleared flag. The click on Back before it makes the wizard choose the
        // following page anew.
        wizard.setPasswordForgotten(true);
        QTest::mouseClick(wizard.nextButton(), Qt::LeftButton);
        QCOMPARE(wizard.currentPage()->objectName(), QStringLiteral("c"));
    }

    void cancelButtonFollowsTheScreen()
    {
        ETOrderWizard wizard;
        auto* screen = new WizardScreenTestPlain(&wizard);
        wizard.addScreen(screen);
        QVERIFY(screen->isCancelEnabled());
        screen->setCancelEnabled(false);
        QVERIFY(!wizard.cancelButton()->isEnabled());
        QVERIFY(!screen->isCancelEnabled());
        screen->setCancelEnabled(true);
        QVERIFY(wizard.cancelButton()->isEnabled());
    }

    void retryQuestionAfterSuccessShowsNothing()
    {
        ZelkScriptedRequester scripted;
        ETOrderWizard wizard;
        auto* screen = new WizardScreenTestPlain(&wizard);
        wizard.addScreen(screen);
        // The argument tells whether the network step succeeded. With true there is nothing to
        // repeat: the answer is false and no question reaches the scripted requester, which has no
        // answer queued.
        QVERIFY(!screen->askRetryAfterNetworkError(true));
        QCOMPARE(scripted.count(), 0);
    }

    void retryQuestionClosesTheProgressDisplayAroundIt_data()
    {
        QTest::addColumn<bool>("retry");
        QTest::newRow("retry") << true;
        QTest::newRow("declined") << false;
    }
    void retryQuestionClosesTheProgressDisplayAroundIt()
    {
        QFETCH(bool, retry);
        ZelkScriptedRequester scripted;
        // A press on the retry button must come back as true, Escape as false.
        scripted << (retry ? ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Noch einmal versuchen"))
                           : ZelkScriptedRequester::Answer::escapeKey());
        auto* wizard = new ETOrderWizard;
        auto* screen = new WizardScreenTestPlain(wizard);
        wizard->addScreen(screen);
        ETProgressDialogController progress;
        progress.start(QStringLiteral("Kommunikation"), 3, 1, wizard);
        screen->setProgress(&progress);
        // Starts as true so that the check below fails if the callback never runs.
        bool openDuringQuestion = true;
        QWidget* parent = nullptr;
        // Runs while the question is being asked, the only moment at which the closed progress
        // dialog can be seen; afterwards it is open again.
        scripted.setOnRequest([&](const ZelkScriptedRequester::Request& request) {
            openDuringQuestion = progress.dialog() != nullptr;
            parent = request.parent;
        });
        QCOMPARE(screen->askRetryAfterNetworkError(false), retry);
        QCOMPARE(scripted.count(), 1);
        QVERIFY(!openDuringQuestion);
        QCOMPARE(parent, wizard);
        QVERIFY(progress.dialog());
        // The display returns with the value 1 given to start() and does not begin again at zero.
        QCOMPARE(progress.value(), 1);
        QVERIFY(scripted.errors().isEmpty());
        // finish() comes before the wizard is deleted, since the progress display was started on
        // that wizard.
        progress.finish(0);
        delete wizard;
    }

    void findFieldSearchesDepthFirstInChildOrder()
    {
        QWidget page;
        auto* box = new QWidget(&page);
        auto* deep = new QLineEdit(box);
        deep->setObjectName(QStringLiteral("emailEdit"));
        auto* later = new QLineEdit(&page);
        later->setObjectName(QStringLiteral("emailEdit"));
        // box was created first and is therefore the first child, so the field inside it wins over
        // the direct child with the same name; a search level by level would return the other one.
        // An unknown name and a null page both give null.
        QCOMPARE(WizardScreenTestPlain::findField(&page, QStringLiteral("emailEdit")), deep);
        QCOMPARE(WizardScreenTestPlain::findField(&page, QStringLiteral("zipEdit")), nullptr);
        QCOMPARE(WizardScreenTestPlain::findField(nullptr, QStringLiteral("emailEdit")), nullptr);
    }
};

// The generated meta-object code is included below because the Q_OBJECT class stands in a source
// file and not in a header; without it the class would not link.
ZELK_TEST_MAIN(TestWizardScreen)
#include "tst_wizardscreen.moc"
