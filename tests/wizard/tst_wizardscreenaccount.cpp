// The password and account pages against the test's lab: the security
// question (not shown without the lab's question), its answer and the final
// notice, the plain request for a new password, and the change of login,
// password and security question.
#include "LoginTestSupport.h"
#include "WizardTestScreen.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestLab.h"

#include "ETCustomer.h"
#include "ETLabSession.h"
#include "ETOrderWizard.h"
#include "ETSecretStore.h"
#include "ETWizardScreenChangePassword.h"
#include "ETWizardScreenSecurityQuestion.h"
#include "ETWizardScreenSecurityQuestionInfo.h"
#include "ETWizardScreenSendNewPassword.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The tests share one lab, one customer record and one set of sign-on options. init() clears the
// lab and puts the options back before each test; a test that depends on values in the customer
// record sets them itself.
class TestWizardScreenAccount : public QObject
{
    Q_OBJECT

    QString m_resources;
    ZelkTestLab m_labs;
    // True only once initTestCase() has run to its end. init() skips the test while it is false,
    // so no test talks to a lab that did not start.
    bool m_started = false;

    ZelkHttpServer& lab() { return m_labs.lab(0); }

    // A plain page "before", then the pages under test, on the login path
    // of the user "anna@example.de".
    struct Wizard
    {
        ETOrderWizard wizard;
        WizardTest::Screen* before = nullptr;
        // The two flags exclude each other here: Wizard(true) stands for the forgotten-password
        // path with the order branch off, Wizard(false) for the order branch. They are set after
        // setLoginPath(), and all of it before a page is added.
        explicit Wizard(bool forgotten)
        {
            // A login session for the master key account.
            wizard.labSession()->setSessionID(ETKeyAccountManager::instance()->masterKeyAccount(),
                                              QStringLiteral("S-LOGIN"));
            wizard.setLoginPath(true);
            wizard.setPasswordForgotten(forgotten);
            wizard.setOrderBranch(!forgotten);
            wizard.setLoginEmail(QStringLiteral("anna@example.de"));
            // The page under test is entered by a click from here, so its show step runs as it
            // does for a user. If that step refuses, the wizard is seen to stay on this page.
            before = new WizardTest::Screen(&wizard, QStringLiteral("before"));
            wizard.addScreen(before);
        }
        template <typename T>
        T* find(const QString& name) const
        {
            // Null if no child has that name and type; securityBoxOnlyForTheQuestion() relies on
            // it to tell that a field was not built.
            return wizard.findChild<T*>(name);
        }
        bool nextEnabled() const { return wizard.nextButton()->isEnabled(); }
        void next() { QTest::mouseClick(wizard.nextButton(), Qt::LeftButton); }
        // Shows the wizard and goes on from "before".
        void start()
        {
            wizard.show();
            // The requests a page makes when it is shown have been answered when this returns, so
            // the tests can look at the page and the lab directly afterwards.
            next();
        }
    };

    QStringList userChanges()
    {
        // Keeps the order of arrival and lists repeated requests one by one, so size() shows
        // whether a change was sent twice.
        QStringList bodies;
        for (const ZelkHttpServer::Request& request : lab().requests()) {
            if (request.root == "userchange_request")
                bodies << QString::fromUtf8(request.body);
        }
        return bodies;
    }

private slots:
    void initTestCase()
    {
        m_resources = DemoResources::useCopy();
        QVERIFY(!m_resources.isEmpty());
        if (!m_labs.start(m_resources))
            QSKIP("no openssl command or no TLS backend");
        ETApplicationConfig::instance()->load();
        // Chosen before any test sets a password, so the secrets of the tests go to a store in
        // memory.
        ETSecretStore::instance()->useMemoryBackend();
        ETCustomer::installAccess();
        m_started = true;
    }

    void init()
    {
        if (!m_started)
            QSKIP("no lab");
        // The tests compare the complete list of requests, so what an earlier test or row sent
        // must be gone first.
        m_labs.clear();
        // The empty string selects the options under which the password is recovered by the
        // security question, as the first row of securityBoxOnlyForTheQuestion() shows. It also
        // undoes what that test set.
        QVERIFY(LoginTest::useSignOn(m_resources, QString()));
    }

    // Without the lab's question the page is not shown; the question is
    // asked for the login e-mail.
    void questionPageNeedsTheQuestion()
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        // Code 2 stands for a refusal here, as opposed to 0 in the tests that succeed.
        lab().setXtciRoute("secquestion_request", ZelkLabXtci::reply("secquestion_request", 2, QByteArray(), QByteArray()));
        Wizard w(true);
        auto* question = new ETWizardScreenSecurityQuestion(&w.wizard);
        w.wizard.addScreen(question);
        w.wizard.addScreen(new ETWizardScreenSecurityQuestionInfo(&w.wizard));
        w.start();
        // The notice page is not shown in its place either: the wizard does not move on at all.
        QCOMPARE(w.wizard.currentPage(), w.before->widget());
        QCOMPARE(LoginTest::labRoots(lab()), QStringList{"secquestion_request"});
        QVERIFY(LoginTest::labBody(lab(), "secquestion_request").contains(QStringLiteral("anna@example.de")));
        QCOMPARE(scripted.count(), 1);
    }

    // The question, the answer for the login e-mail, and the final notice
    // with only the finish button.
    void questionAnswerAndNotice()
    {
        ZelkScriptedRequester scripted;
        // The question arrives as escaped XML. The character reference 223 has to come out as ß,
        // and the escaped angle brackets have to reach the label as plain characters, so the text
        // ends in a literal b tag.
        lab().setXtciRoute("secquestion_request",
                           ZelkLabXtci::reply("secquestion_request", 0,
                                              "<question>Wie hie&#223; Ihr erstes Haustier? &lt;b&gt;</question>",
                                              QByteArray()));
        Wizard w(true);
        auto* question = new ETWizardScreenSecurityQuestion(&w.wizard);
        auto* info = new ETWizardScreenSecurityQuestionInfo(&w.wizard);
        w.wizard.addScreen(question);
        w.wizard.addScreen(info);
        w.start();
        QCOMPARE(w.wizard.currentScreen(), question);
        QCOMPARE(w.wizard.currentPage(), question->widget());
        QCOMPARE(w.find<QLabel>(QStringLiteral("securityQuestionLabel"))->text(),
                 QStringLiteral("Wie hieß Ihr erstes Haustier? <b>"));
        auto* answer = w.find<QLineEdit>(QStringLiteral("securityAEdit"));
        QCOMPARE(answer->maxLength(), 40);
        QVERIFY(!w.nextEnabled());
        QTest::keyClicks(answer, QStringLiteral("Bello"));
        QVERIFY(w.nextEnabled());
        w.next();
        // The order matters: the question is fetched on showing the page, the answer goes out on
        // Next, and the question is not fetched a second time.
        QCOMPARE(LoginTest::labRoots(lab()), (QStringList{"secquestion_request", "secanswer_request"}));
        const QString sent = LoginTest::labBody(lab(), "secanswer_request");
        QVERIFY(sent.contains(QStringLiteral("anna@example.de")));
        QVERIFY(sent.contains(QStringLiteral("Bello")));
        QCOMPARE(w.wizard.currentPage(), info->widget());
        QCOMPARE(w.find<QLabel>(QStringLiteral("addressLabel"))->text(), QStringLiteral("anna@example.de"));
        // isVisible() is false for every child of a window that is not shown, so it takes the
        // visible finish button below to prove that these three are hidden individually.
        QVERIFY(!w.wizard.nextButton()->isVisible());
        QVERIFY(!w.wizard.backButton()->isVisible());
        QVERIFY(!w.wizard.cancelButton()->isVisible());
        QVERIFY(w.wizard.finishButton()->isVisible());
        QCOMPARE(w.wizard.finishButton()->text(), QStringLiteral("Fertig"));
        QVERIFY(scripted.errors().isEmpty());
    }

    void wrongAnswerKeepsThePage()
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        lab().setXtciRoute("secquestion_request",
                           ZelkLabXtci::reply("secquestion_request", 0, "<question>Frage?</question>", QByteArray()));
        // The question succeeds with 0 and only the answer is refused with 2, so the failure comes
        // on Next and not while the page is being shown.
        lab().setXtciRoute("secanswer_request", ZelkLabXtci::reply("secanswer_request", 2, QByteArray(), QByteArray()));
        Wizard w(true);
        auto* question = new ETWizardScreenSecurityQuestion(&w.wizard);
        w.wizard.addScreen(question);
        w.wizard.addScreen(new ETWizardScreenSecurityQuestionInfo(&w.wizard));
        w.start();
        QTest::keyClicks(w.find<QLineEdit>(QStringLiteral("securityAEdit")), QStringLiteral("falsch"));
        w.next();
        QCOMPARE(w.wizard.currentPage(), question->widget());
        QCOMPARE(scripted.count(), 1);
    }

    // One request per showing, the page shown whatever the lab answered,
    // and no way on.
    void sendNewPassword_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("sent") << false;
        QTest::newRow("lab fails") << true;
    }
    void sendNewPassword()
    {
        QFETCH(bool, fails);
        ZelkScriptedRequester scripted;
        if (fails) {
            scripted << ZelkScriptedRequester::Answer::escapeKey();
            lab().setXtciFault("sendnewpassword_request", {500, "kaputt", 0, "text/plain"}, 1);
        }
        Wizard w(true);
        auto* send = new ETWizardScreenSendNewPassword(&w.wizard);
        w.wizard.addScreen(send);
        // With a page after it, a disabled Next cannot be explained by the page being the last
        // one.
        w.wizard.addScreen(new WizardTest::Screen(&w.wizard, QStringLiteral("after")));
        w.start();
        QCOMPARE(w.wizard.currentPage(), send->widget());
        // The same in both rows: after Escape on the error message the request is not repeated.
        QCOMPARE(LoginTest::labRoots(lab()), QStringList{"sendnewpassword_request"});
        QVERIFY(LoginTest::labBody(lab(), "sendnewpassword_request").contains(QStringLiteral("anna@example.de")));
        QVERIFY(!w.nextEnabled());
        QCOMPARE(scripted.count(), fails ? 1 : 0);
    }

    void changePasswordApplies_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("forgotten");
        QTest::addColumn<bool>("applies");
        // The page needs both: it was activated and the password is not forgotten. Wizard switches
        // the order branch to the opposite of forgotten, so the two change together.
        QTest::newRow("activated, order branch") << true << false << true;
        QTest::newRow("not activated") << false << false << false;
        QTest::newRow("activated, password forgotten") << true << true << false;
    }
    void changePasswordApplies()
    {
        QFETCH(bool, active);
        QFETCH(bool, forgotten);
        QFETCH(bool, applies);
        Wizard w(forgotten);
        auto* change = new ETWizardScreenChangePassword(&w.wizard);
        w.wizard.addScreen(change);
        change->activateThisScreen(active);
        QCOMPARE(change->appropriate(), applies);
    }

    // Showing the page clears every tick and disables every field; a
    // ticked change needs its fields, the new password twice alike.
    void changePasswordIntegrity()
    {
        ZelkScriptedRequester scripted;
        Wizard w(false);
        auto* change = new ETWizardScreenChangePassword(&w.wizard);
        change->activateThisScreen(true);
        w.wizard.addScreen(change);
        w.wizard.addScreen(new WizardTest::Screen(&w.wizard, QStringLiteral("after")));
        auto* login = w.find<QCheckBox>(QStringLiteral("changeLoginBox"));
        auto* password = w.find<QCheckBox>(QStringLiteral("changePasswordBox"));
        auto* security = w.find<QCheckBox>(QStringLiteral("changeSecurityBox"));
        QVERIFY(login && password && security);
        // Ticked before the page is shown, so the unticked boxes afterwards are the work of
        // showing it.
        login->setChecked(true);
        security->setChecked(true);
        w.start();
        QCOMPARE(w.wizard.currentScreen(), change);
        for (QCheckBox* box : {login, password, security})
            QVERIFY(!box->isChecked());
        // Each key names a pair: "email" gives "emailEdit" and "emailDescription", and both parts
        // must be off.
        for (const char* key : {"email", "password", "passwordCheck", "securityQ", "securityA"}) {
            QVERIFY2(!w.find<QWidget>(QLatin1String(key) + QStringLiteral("Edit"))->isEnabled(), key);
            QVERIFY2(!w.find<QWidget>(QLatin1String(key) + QStringLiteral("Description"))->isEnabled(), key);
        }
        QVERIFY(w.nextEnabled());

        password->click();
        QVERIFY(w.find<QWidget>(QStringLiteral("passwordEdit"))->isEnabled());
        QVERIFY(w.find<QWidget>(QStringLiteral("passwordCheckDescription"))->isEnabled());
        QVERIFY(!w.nextEnabled());
        QTest::keyClicks(w.find<QLineEdit>(QStringLiteral("passwordEdit")), QStringLiteral("Neu-1"));
        QTest::keyClicks(w.find<QLineEdit>(QStringLiteral("passwordCheckEdit")), QStringLiteral("Neu-2"));
        // Both fields are filled but differ, Neu-1 against Neu-2; only the equal pair set next is
        // accepted.
        QVERIFY(!w.nextEnabled());
        w.find<QLineEdit>(QStringLiteral("passwordCheckEdit"))->setText(QStringLiteral("Neu-1"));
        QVERIFY(w.nextEnabled());
        security->click();
        // Each tick adds its own demands to those already met. The security box wants question and
        // answer, so the question alone still keeps Next off.
        QVERIFY(!w.nextEnabled());
        QTest::keyClicks(w.find<QLineEdit>(QStringLiteral("securityQEdit")), QStringLiteral("Lieblingsfarbe?"));
        QVERIFY(!w.nextEnabled());
        QTest::keyClicks(w.find<QLineEdit>(QStringLiteral("securityAEdit")), QStringLiteral("Blau"));
        QVERIFY(w.nextEnabled());
        // A third tick with no e-mail typed is enough to block the page again, although password
        // and security question are complete.
        login->click();
        QVERIFY(!w.nextEnabled());
    }

    void changePasswordWithoutTickSendsNothing()
    {
        ZelkScriptedRequester scripted;
        Wizard w(false);
        auto* change = new ETWizardScreenChangePassword(&w.wizard);
        change->activateThisScreen(true);
        w.wizard.addScreen(change);
        auto* after = new WizardTest::Screen(&w.wizard, QStringLiteral("after"));
        w.wizard.addScreen(after);
        w.start();
        w.next();
        QCOMPARE(w.wizard.currentScreen(), after);
        QVERIFY(LoginTest::labRoots(lab()).isEmpty());
    }

    // Login and password ticked: one change request with both; on success
    // the record takes them, on failure it keeps its own and the page stays.
    void changeLoginAndPassword_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("accepted") << 0;
        QTest::newRow("refused") << 2;
    }
    void changeLoginAndPassword()
    {
        QFETCH(int, code);
        ZelkScriptedRequester scripted;
        if (code)
            scripted << ZelkScriptedRequester::Answer::escapeKey();
        lab().setXtciRoute("userchange_request", ZelkLabXtci::reply("userchange_request", code, QByteArray(), QByteArray()));
        // The record outlives the wizard and is shared by the rows: "accepted" leaves the new
        // login and Neu-1 in it, so each row starts by putting the old values back.
        ETCustomer* customer = ETCustomer::instance();
        customer->setValue(QStringLiteral("email"), QStringLiteral("anna@example.de"));
        customer->setValue(QStringLiteral("password"), QStringLiteral("Alt-1"));
        Wizard w(false);
        auto* change = new ETWizardScreenChangePassword(&w.wizard);
        change->activateThisScreen(true);
        w.wizard.addScreen(change);
        auto* after = new WizardTest::Screen(&w.wizard, QStringLiteral("after"));
        w.wizard.addScreen(after);
        w.start();
        // Ticked only after start(), because showing the page clears the boxes.
        w.find<QCheckBox>(QStringLiteral("changeLoginBox"))->click();
        w.find<QCheckBox>(QStringLiteral("changePasswordBox"))->click();
        QTest::keyClicks(w.find<QLineEdit>(QStringLiteral("emailEdit")), QStringLiteral("berta@example.de"));
        QTest::keyClicks(w.find<QLineEdit>(QStringLiteral("passwordEdit")), QStringLiteral("Neu-1"));
        QTest::keyClicks(w.find<QLineEdit>(QStringLiteral("passwordCheckEdit")), QStringLiteral("Neu-1"));
        QVERIFY(w.nextEnabled());
        w.next();
        const QStringList changes = userChanges();
        QCOMPARE(changes.size(), 1);
        QVERIFY(changes.first().contains(QStringLiteral("<email>berta@example.de</email>")));
        QVERIFY(changes.first().contains(QStringLiteral("<pwd>Neu-1</pwd>")));
        // The unticked security question must not appear in the request, not even empty.
        QVERIFY(!changes.first().contains(QStringLiteral("sec_question")));
        // The cast gives both branches of the conditional a common type; the pointers to the two
        // screen classes have none of their own.
        QCOMPARE(w.wizard.currentScreen(), code ? static_cast<ETWizardScreen*>(change) : after);
        QCOMPARE(customer->value(QStringLiteral("email")),
                 code ? QStringLiteral("anna@example.de") : QStringLiteral("berta@example.de"));
        QCOMPARE(customer->value(QStringLiteral("password")), code ? QStringLiteral("Alt-1") : QStringLiteral("Neu-1"));
        // Holds in both rows: the new password must not end up in the settings, whether it was
        // accepted or not.
        QVERIFY(!LoginTest::settingsHold(QStringLiteral("Neu-1")));
    }

    // The security question can be changed only where it recovers the
    // password.
    void securityBoxOnlyForTheQuestion_data()
    {
        QTest::addColumn<QString>("signOn");
        QTest::addColumn<bool>("box");
        QTest::newRow("security question") << QString() << true;
        QTest::newRow("new password by mail") << QStringLiteral("password_strategy='just_press_button'") << false;
        QTest::newRow("none") << QStringLiteral("password_strategy='none'") << false;
    }
    void securityBoxOnlyForTheQuestion()
    {
        QFETCH(QString, signOn);
        QFETCH(bool, box);
        // The options have to be set before the page is constructed. The wizard is not shown in
        // this test, so the fields are there or missing without any show step.
        QVERIFY(LoginTest::useSignOn(m_resources, signOn));
        Wizard w(false);
        w.wizard.addScreen(new ETWizardScreenChangePassword(&w.wizard));
        QCOMPARE(w.find<QCheckBox>(QStringLiteral("changeSecurityBox")) != nullptr, box);
        QCOMPARE(w.find<QLineEdit>(QStringLiteral("securityQEdit")) != nullptr, box);
        QCOMPARE(w.find<QLineEdit>(QStringLiteral("securityAEdit")) != nullptr, box);
        // The password fields are there under each of the three options; only the security part
        // depends on them.
        QVERIFY(w.find<QLineEdit>(QStringLiteral("passwordCheckEdit")));
    }
};

ZELK_TEST_MAIN(TestWizardScreenAccount)
#include "tst_wizardscreenaccount.moc"
