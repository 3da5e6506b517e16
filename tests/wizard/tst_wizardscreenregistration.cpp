// The registration screen: where its fields sit with and without the
// contact e-mail of the sign-on options, the security question only when
// the lab handles forgotten passwords itself, and registering at the test's
// lab ("useradd" then the login with the typed e-mail and password): success
// ends the new-user state, so the address screen applies from then on; a
// failure keeps the user on the page.
#include "AddressTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestLab.h"

#include "ETCustomer.h"
#include "ETOrderWizard.h"
#include "ETSecretStore.h"
#include "ETWizardScreenAddress.h"
#include "ETWizardScreenRegistration.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// With this option the page gets a contact_email row at grid row 2, right under the e-mail, and
// everything below moves down by one. The password, for instance, goes from row 2 to row 3 and the
// newsletter box from row 13 to row 14.
const QByteArray registrationTestContactEmail = "<sign_on_options useradd_strategy=\"contact_email\"/>";
// With this option the security question and its answer are not on the page at all, which layout()
// expects as cell (-1, -1).
const QByteArray registrationTestMailedPassword = "<sign_on_options password_strategy=\"send_email\"/>";

// Finds the field by its object name, the key plus "Edit". A failed QVERIFY2 marks the test as
// failed but returns from this helper only, so the caller still runs on to its next line.
void registrationTestType(ETWizardScreen* screen, const char* key, const QString& text)
{
    auto* edit = screen->widget()->findChild<QLineEdit*>(QString::fromLatin1(key) + QStringLiteral("Edit"));
    QVERIFY2(edit, key);
    edit->setText(text);
}

} // namespace

// All tests share one lab server and the application-wide customer. Each test builds its own
// wizard, calls the screen's hooks directly instead of clicking through the pages, and then reads
// what the lab received.
class TestWizardScreenRegistration : public QObject
{
    Q_OBJECT

    QString m_resources;
    ZelkTestLab m_labs;

    ZelkHttpServer& lab() { return m_labs.lab(0); }

    // Keeps the order of arrival, so comparing the list checks which requests were sent, how many
    // and in what sequence.
    QList<QByteArray> sentRoots()
    {
        QList<QByteArray> roots;
        for (const ZelkHttpServer::Request& request : lab().requests())
            roots << request.root;
        return roots;
    }

private slots:
    void initTestCase()
    {
        m_resources = WizardTest::setUpFormResources();
        QVERIFY(!m_resources.isEmpty());
        // A skip in initTestCase() skips every test of the class, so a machine without TLS support
        // reports skips and not failures.
        if (!m_labs.start(m_resources))
            QSKIP("no openssl command or no TLS backend");
        QVERIFY(WizardTest::useDefaults(m_resources, QByteArray()));
        QVERIFY(AddressTest::useCustomerConfig(m_resources, QByteArray()));
        ETCustomer::installAccess();
        ETSecretStore::instance()->useMemoryBackend();
    }

    void init()
    {
        // Tests compare the complete request list and read it by index, so requests of an earlier
        // test must not be left in it.
        m_labs.clear();
        // The rows of layout() leave their sign-on options in force. Without this reset the last
        // one, the mailed password, would still apply in registers().
        QVERIFY(AddressTest::useCustomerConfig(m_resources, QByteArray()));
    }

    // A cell is a QPoint with the grid row in x and the column in y; fields sit in column 1 or 4,
    // two to a row. A field that is not on the page is expected as (-1, -1).
    void layout_data()
    {
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("e-mail") << QByteArray() << "email" << QPoint(1, 1);
        QTest::newRow("no contact e-mail") << QByteArray() << "contact_email" << QPoint(-1, -1);
        QTest::newRow("password") << QByteArray() << "password" << QPoint(2, 1);
        QTest::newRow("confirmation") << QByteArray() << "passwordCheck" << QPoint(2, 4);
        QTest::newRow("security question") << QByteArray() << "securityQ" << QPoint(3, 1);
        QTest::newRow("security answer") << QByteArray() << "securityA" << QPoint(3, 4);
        QTest::newRow("last name") << QByteArray() << "lastname" << QPoint(5, 4);
        QTest::newRow("zip") << QByteArray() << "zip" << QPoint(11, 1);
        QTest::newRow("city") << QByteArray() << "city" << QPoint(11, 4);
        QTest::newRow("state") << QByteArray() << "state_province" << QPoint(10, 4);
        QTest::newRow("phone") << QByteArray() << "phone" << QPoint(12, 4);
        QTest::newRow("contact: e-mail stays") << registrationTestContactEmail << "email" << QPoint(1, 1);
        QTest::newRow("contact: contact e-mail") << registrationTestContactEmail << "contact_email" << QPoint(2, 1);
        QTest::newRow("contact: password") << registrationTestContactEmail << "password" << QPoint(3, 1);
        QTest::newRow("contact: security answer") << registrationTestContactEmail << "securityA" << QPoint(4, 4);
        // Below the inserted contact row the shift goes on: the salutation is in row 5 here, while
        // without the option row 5 already holds the last name.
        QTest::newRow("contact: salutation") << registrationTestContactEmail << "salutation" << QPoint(5, 1);
        QTest::newRow("contact: country") << registrationTestContactEmail << "country" << QPoint(11, 1);
        QTest::newRow("contact: cellular phone") << registrationTestContactEmail << "cellularphone" << QPoint(13, 1);
        QTest::newRow("mailed password: no question") << registrationTestMailedPassword << "securityQ" << QPoint(-1, -1);
        QTest::newRow("mailed password: no answer") << registrationTestMailedPassword << "securityA" << QPoint(-1, -1);
    }
    void layout()
    {
        QFETCH(QByteArray, options);
        QFETCH(QString, key);
        QFETCH(QPoint, cell);
        // Has to come before the screen is built, because the cells are read straight afterwards
        // without showing the page.
        QVERIFY(AddressTest::useCustomerConfig(m_resources, options));
        ETOrderWizard wizard;
        auto* screen = new ETWizardScreenRegistration(&wizard, nullptr);
        wizard.addScreen(screen);
        QCOMPARE(AddressTest::fieldCell(*screen, key), cell);
        QWidget* newsLetter = screen->widget()->findChild<QWidget*>(QStringLiteral("accept_news_letterEdit"));
        QVERIFY(newsLetter);
        // The newsletter box lies inside a container, and it is the container that has a cell in
        // the grid. Row 13 is expected for the mailed password as well, so leaving out the
        // security question does not pull the rows below it up.
        QCOMPARE(AddressTest::cellOf(screen->layout(), newsLetter->parentWidget()).x(),
                 options == registrationTestContactEmail ? 14 : 13);
    }

    // Registered and logged in with the typed e-mail and password: no new
    // user any more, so the address screen applies and this one does not.
    void registers()
    {
        ZelkScriptedRequester scripted;
        // One atNext() sends both requests, so both replies have to be in place before it is
        // called.
        lab().setXtciRoute("useradd_request", ZelkLabXtci::reply("useradd_request", 0, {}, {}));
        lab().setXtciRoute("login_request", ZelkLabXtci::reply("login_request", 0, {}, {}));
        ETOrderWizard wizard;
        wizard.setLoginPath(true);
        wizard.setOrderBranch(true);
        wizard.setNewUser(true);
        auto* address = new ETWizardScreenAddress(&wizard, nullptr, false, true, true);
        auto* screen = new ETWizardScreenRegistration(&wizard, nullptr);
        wizard.addScreen(screen);
        wizard.addScreen(address);
        // Both screens depend on the new-user flag in opposite ways: exactly one of them applies
        // now, and after the login the two answers are swapped.
        QVERIFY(screen->appropriate());
        QVERIFY(!address->appropriate());

        registrationTestType(screen, "email", QStringLiteral("neu@example.org"));
        registrationTestType(screen, "password", QStringLiteral("Anmelde-Wort1"));
        // The confirmation repeats the password exactly; the login body is searched for this same
        // text further down.
        registrationTestType(screen, "passwordCheck", QStringLiteral("Anmelde-Wort1"));
        registrationTestType(screen, "lastname", QStringLiteral("Neukunde"));
        QVERIFY(screen->atNext());
        // Besides checking the order, this guards the at(0) and at(1) below: QCOMPARE leaves the
        // test when the list differs, so both entries exist.
        QCOMPARE(sentRoots(), (QList<QByteArray>{"useradd_request", "login_request"}));
        const QByteArray add = lab().requests().at(0).body;
        QVERIFY(add.contains("neu@example.org"));
        QVERIFY(add.contains("Neukunde"));
        const QByteArray login = lab().requests().at(1).body;
        QVERIFY(login.contains("neu@example.org"));
        QVERIFY(login.contains("Anmelde-Wort1"));
        // The flag is cleared by atNext() itself; nothing in the test touches it after
        // setNewUser(true).
        QVERIFY(!wizard.isNewUser());
        QVERIFY(!screen->appropriate());
        QVERIFY(address->appropriate());
        QVERIFY(scripted.errors().isEmpty());
    }

    void failedRegistrationKeepsThePage()
    {
        ZelkScriptedRequester scripted;
        // Only the first request gets a route, with HTTP status 500, since the login must not be
        // reached.
        lab().setXtciRoute("useradd_request", ZelkHttpServer::Reply {500, "kaputt"});
        ETOrderWizard wizard;
        wizard.setLoginPath(true);
        wizard.setOrderBranch(true);
        wizard.setNewUser(true);
        auto* screen = new ETWizardScreenRegistration(&wizard, nullptr);
        wizard.addScreen(screen);
        registrationTestType(screen, "email", QStringLiteral("neu@example.org"));
        // Queued before atNext(), because the error is put to the user while that call is still
        // running.
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        QVERIFY(!screen->atNext());
        // The list ends after useradd_request: a failed registration is not followed by a login
        // attempt.
        QCOMPARE(sentRoots(), QList<QByteArray>{"useradd_request"});
        QVERIFY(wizard.isNewUser());
        QVERIFY(screen->appropriate());
        QVERIFY(scripted.errors().isEmpty());
    }

    void appropriate_data()
    {
        QTest::addColumn<bool>("loginPath");
        QTest::addColumn<bool>("newUser");
        QTest::addColumn<bool>("applies");
        // The screen needs the login path and the new-user state together; each of the other two
        // rows takes away one of them.
        QTest::newRow("new user logged in") << true << true << true;
        QTest::newRow("known user") << true << false << false;
        QTest::newRow("no login path") << false << true << false;
    }
    void appropriate()
    {
        QFETCH(bool, loginPath);
        QFETCH(bool, newUser);
        QFETCH(bool, applies);
        ETOrderWizard wizard;
        wizard.setLoginPath(loginPath);
        // The same in all rows, so the result depends on the two fetched flags alone.
        wizard.setOrderBranch(true);
        wizard.setNewUser(newUser);
        auto* screen = new ETWizardScreenRegistration(&wizard, nullptr);
        wizard.addScreen(screen);
        QCOMPARE(screen->appropriate(), applies);
    }
};

// The moc output is included at the end because the Q_OBJECT class is defined in this source file
// and must be complete before the generated code uses it.
ZELK_TEST_MAIN(TestWizardScreenRegistration)
#include "tst_wizardscreenregistration.moc"
