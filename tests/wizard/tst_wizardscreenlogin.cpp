// The login page against the test's lab and a partner sign-on service: its
// widgets by the sign-on options, which choice the user is on, and the lab
// requests each way of going on sends, in the order they arrive.
#include "LoginTestSupport.h"
#include "OrderScreensTestSupport.h"
#include "WizardTestScreen.h"
#include "ZelkLab.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestLab.h"

#include "ETCustomer.h"
#include "ETKeyAccountManager.h"
#include "ETLabSession.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderWizard.h"
#include "ETPlatformIndependent.h"
#include "ETProductRegistry.h"
#include "ETSecretStore.h"
#include "ETWizardScreenLogin.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

namespace {

// What a cell of the page shows: "none", "empty" (a widget without
// content), or the texts of its labels, boxes and buttons joined by "|".
QString loginScreenTestDescribe(QWidget* widget)
{
    if (!widget)
        return QStringLiteral("none");
    QStringList texts;
    // findChildren returns only descendants, so the widget itself is put in front. Otherwise a
    // cell that is a bare check box or label would be described as "empty".
    QList<QWidget*> widgets{widget};
    widgets << widget->findChildren<QWidget*>();
    for (QWidget* part : std::as_const(widgets)) {
        if (auto* label = qobject_cast<QLabel*>(part))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(part))
            texts << button->text();
    }
    return texts.isEmpty() ? QStringLiteral("empty") : texts.join(QLatin1Char('|'));
}

QWidget* loginScreenTestCell(QGridLayout* grid, int row, int column)
{
    // itemAtPosition also finds an item that merely spans the cell: a widget placed at 3,1 over
    // two columns is returned for 3,2 as well. The result is null for a free cell and for an item
    // that is not a widget.
    QLayoutItem* item = grid->itemAtPosition(row, column);
    return item ? item->widget() : nullptr;
}

// "row,column,span" of the widget in the grid.
QString loginScreenTestPosition(QGridLayout* grid, QWidget* widget)
{
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    // indexOf gives -1 for a widget that is not in the grid, and the caller then sees "absent" in
    // place of numbers.
    const int index = grid->indexOf(widget);
    if (index < 0)
        return QStringLiteral("absent");
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    // The row span is fetched because getItemPosition demands it, but left out of the text.
    // "3,1,2" means row 3, column 1, two columns wide.
    return QStringLiteral("%1,%2,%3").arg(row).arg(column).arg(columnSpan);
}

} // namespace

// Two servers take part: the lab, which answers by request root, and the partner's sign-on
// service. initTestCase() starts both and writes their configuration, init() resets options,
// routes and customer, and each test then changes what it needs before it builds a Wizard. Most
// checks compare the roots of the lab requests after a click on the next button.
class TestWizardScreenLogin : public QObject
{
    Q_OBJECT

    QString m_resources;
    // The text of default.xml after the partner service and the labs have been entered.
    // useDefaults() starts from it each time, so changes made by one test do not add up with those
    // of the next.
    QByteArray m_defaults;
    ZelkTestLab m_labs;
    ZelkHttpServer m_partner;
    // Set as the last step of initTestCase(). While it is false, init() skips the test.
    bool m_started = false;
    // Only retailPartnerLogin needs the key, so a failure to generate it skips that test and
    // leaves the rest running.
    bool m_haveKey = false;

    ZelkHttpServer& lab() { return m_labs.lab(0); }

    // The login page in front of a plain page "after", on the login path.
    struct Wizard
    {
        ETOrderWizard wizard;
        ETWizardScreenLogin* login = nullptr;
        WizardTest::Screen* after = nullptr;
        explicit Wizard(bool simpleMode = false)
        {
            // Set before the page is constructed, so that the page finds the wizard on the login
            // path from the start.
            wizard.setLoginPath(true);
            login = new ETWizardScreenLogin(&wizard, simpleMode);
            wizard.addScreen(login);
            after = new WizardTest::Screen(&wizard, QStringLiteral("after"));
            wizard.addScreen(after);
        }
        template <typename T>
        T* find(const char* name) const
        {
            // Gives null for a widget the page has not built. The tests rely on that: simple mode
            // has no radio buttons, and without coupons there is no coupon field.
            return wizard.findChild<T*>(QLatin1String(name));
        }
        QLineEdit* email() const { return find<QLineEdit>("emailEdit"); }
        QLineEdit* password() const { return find<QLineEdit>("PasswordEdit"); }
        QLineEdit* coupon() const { return find<QLineEdit>("couponEdit"); }
        QRadioButton* newUser() const { return find<QRadioButton>("newUserRadio"); }
        QRadioButton* registered() const { return find<QRadioButton>("registeredUserRadio"); }
        QCheckBox* forgotten() const { return find<QCheckBox>("passwordForgottenBox"); }
        QGridLayout* grid() const { return login->layout(); }
        bool nextEnabled() const { return wizard.nextButton()->isEnabled(); }
        // The tests read the lab's requests and the current page directly after this click without
        // waiting, so the page has to finish its exchange with the servers within the click.
        void next() { QTest::mouseClick(wizard.nextButton(), Qt::LeftButton); }
    };

    // Has to be called before the Wizard is built, since the page chooses its widgets by these
    // options during construction.
    void useSignOn(const QString& attributes) { QVERIFY(LoginTest::useSignOn(m_resources, attributes)); }

    void useDefaults(const QByteArray& from, const QByteArray& to)
    {
        QByteArray config = m_defaults;
        // With "</config>" as the text to replace and an element in front of "</config>" as the
        // new one, the element is inserted at the end of the configuration. Two empty arguments
        // leave the text unchanged, which init() uses to restore the file.
        config.replace(from, to);
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/default.xml"), config));
        // Writing the file alone does not change the configuration already in memory, so it is
        // loaded again.
        ETApplicationConfig::instance()->load();
    }

    static void clearCustomer()
    {
        ETCustomer* customer = ETCustomer::instance();
        // Both places have to be cleared, the record in memory here and the saved address below. A
        // saved address would fill the field when the page is shown and choose the login, as
        // storedEmailChoosesTheLogin demonstrates.
        customer->setValue(QStringLiteral("email"), QString());
        customer->setValue(QStringLiteral("password"), QString());
        ETConfigGeneral* config = ETConfigGeneral::instance();
        config->openSettings();
        config->remove(QStringLiteral("customer_data/email"));
        config->closeSettings();
    }

private slots:
    void initTestCase()
    {
        m_resources = DemoResources::useCopy();
        QVERIFY(!m_resources.isEmpty());
        QByteArray certificate;
        QByteArray key;
        // If the certificate or the TLS start fails, the skip leaves m_started false, so nothing
        // below is prepared.
        if (!ZelkLab::makeTestCertificate(ZelkTest::makeTempDir(QStringLiteral("partnertls")), &certificate, &key)
            || !m_partner.startTls(certificate, key))
            QSKIP("no openssl command or no TLS backend");
        // The partner's sign-on service, then the labs, which keep the
        // folder's own default.xml.
        QByteArray config = ZelkTest::readFile(m_resources + QStringLiteral("/default.xml"));
        // The port is known only once the server is running, which is why this element is added at
        // run time. The mail domain is the one singleSignOnAccepted expects behind the user name.
        config.replace("</config>", "<partnerlogin host=\"127.0.0.1:" + QByteArray::number(m_partner.port())
                                        + "\" clientid=\"4711\" maildomain=\"partner.invalid\"/>\n</config>");
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/default.xml"), config));
        if (!m_labs.start(m_resources))
            QSKIP("no openssl command or no TLS backend");
        // One trust file for both services.
        const QString bundle = m_resources + QStringLiteral("/ca-bundle.crt");
        // Appended after the labs have started, so that the certificates already in the bundle
        // stay valid for them. The line break makes sure the new certificate begins on a line of
        // its own.
        QVERIFY(ZelkTest::writeFile(bundle, ZelkTest::readFile(bundle) + '\n' + certificate));
        // Read back only now, so that it contains the partner element as well as anything the
        // start of the labs has entered.
        m_defaults = ZelkTest::readFile(m_resources + QStringLiteral("/default.xml"));
        // couponsOff replaces exactly this text. If it were missing, the replacement would quietly
        // do nothing, so its presence is checked here once.
        QVERIFY(m_defaults.contains("enableCoupons=\"yes\""));
        ETApplicationConfig::instance()->load();
        ETSecretStore::instance()->useMemoryBackend();
        ETCustomer::installAccess();

        // The lab's key for the retail partner's login (the password goes
        // out encrypted only).
        QVERIFY(QDir().mkpath(m_resources + QStringLiteral("/keyaccount")));
        // The private key stays in a temporary folder. Only the public half goes to the resources,
        // where the login needs it to encrypt the password.
        const QString privateKey = ZelkTest::makeTempDir(QStringLiteral("labkey")) + QStringLiteral("/lab.key");
        QProcess generate;
        generate.start(QStringLiteral("openssl"), {QStringLiteral("genpkey"), QStringLiteral("-algorithm"),
                                                   QStringLiteral("RSA"), QStringLiteral("-out"), privateKey});
        QProcess extract;
        // The public key can be extracted only from a finished private key, so the second process
        // starts after the first has ended with code 0. A missing openssl makes waitForFinished
        // return false, and m_haveKey stays false. Each step may take up to 60000 ms, one minute.
        if (generate.waitForFinished(60000) && generate.exitCode() == 0) {
            extract.start(QStringLiteral("openssl"),
                          {QStringLiteral("pkey"), QStringLiteral("-in"), privateKey, QStringLiteral("-pubout"),
                           QStringLiteral("-out"), m_resources + QStringLiteral("/keyaccount/PublicKey.pem")});
            m_haveKey = extract.waitForFinished(60000) && extract.exitCode() == 0;
        }
        m_started = true;
    }

    void init()
    {
        if (!m_started)
            QSKIP("no lab");
        m_labs.clear();
        m_partner.clearRequests();
        // Session and login succeed by default, with status 0 for the login.
        // refusedLoginKeepsThePage replaces the login reply, so it has to be set again before each
        // test.
        lab().setXtciRoute("session_request", ZelkLabXtci::session("S-LOGIN", "R-1"));
        lab().setXtciRoute("login_request", ZelkLabXtci::reply("login_request", 0, QByteArray(), QByteArray()));
        // Restores default.xml first, then the empty sign-on options and a customer without
        // address or password, so that each test begins with the new user chosen.
        useDefaults(QByteArray(), QByteArray());
        useSignOn(QString());
        clearCustomer();
    }

    void cleanup()
    {
        // browserTargets installs an opener that refers to a local list, which is gone once that
        // test has returned.
        ETPlatformIndependent::setUrlOpener({});
    }

    // Which choices and recovery ways the page offers, and where.
    void layout_data()
    {
        // The attributes for useSignOn(). The columns recovery and newUser hold texts in the form
        // of loginScreenTestDescribe, recoveryPosition one in the form of loginScreenTestPosition.
        QTest::addColumn<QString>("signOn");
        QTest::addColumn<bool>("simpleMode");
        QTest::addColumn<bool>("radios");
        QTest::addColumn<QString>("recovery");
        QTest::addColumn<QString>("recoveryPosition");
        QTest::addColumn<QString>("newUser");

        const QString registered = QStringLiteral("Passwort vergessen!");
        const QString newUser = QStringLiteral("<qt>Ich bin ein neuer Benutzer.</qt>");
        QTest::newRow("no strategies") << QString() << false << true << registered << QStringLiteral("3,2,1")
                                       << newUser;
        QTest::newRow("contact e-mail, button")
            << QStringLiteral("useradd_strategy='contact_email' password_strategy='just_press_button'") << false << true
            << registered << QStringLiteral("3,2,1") << newUser;
        // With both strategies on e-mail there is nothing left to choose on the page, so the radio
        // buttons go and the two cells only name the address to write to.
        QTest::newRow("e-mail both")
            << QStringLiteral("useradd_strategy='send_email' useradd_target='neu@lab.example' "
                              "password_strategy='send_email' password_target='pw@lab.example'")
            << false << false
            << QStringLiteral("Passwort vergessen? Senden Sie bitte eine Email an <em>pw@lab.example</em>.")
            << QStringLiteral("3,1,2")
            << QStringLiteral("Wollen Sie sich neu anmelden? Senden Sie bitte eine Email an <em>neu@lab.example</em>.");
        QTest::newRow("addresses both")
            << QStringLiteral("useradd_strategy='goto_url' password_strategy='goto_url'") << false << false
            << QStringLiteral("<b>Passwort vergessen?</b>|Passwort erneuern") << QStringLiteral("3,1,2")
            << QStringLiteral("Neuer Benutzer?|Neuen Benutzer anmelden");
        // Here "none" and "empty" differ: the recovery cell holds a widget without content, while
        // the cell for new users holds no widget at all.
        QTest::newRow("button registration shows nothing, none recovers nothing")
            << QStringLiteral("useradd_strategy='just_press_button' password_strategy='none'") << false << false
            << QStringLiteral("empty") << QStringLiteral("3,1,2") << QStringLiteral("none");
        QTest::newRow("none registers with an empty widget")
            << QStringLiteral("useradd_strategy='none' password_strategy='contact_email'") << false << false
            << QStringLiteral("empty") << QStringLiteral("3,1,2") << QStringLiteral("empty");
        // Simple mode has no recovery widget, hence "none" with the position "absent", but still a
        // text in the cell for new users.
        QTest::newRow("simple mode") << QString() << true << false << QStringLiteral("none") << QStringLiteral("absent")
                                     << QStringLiteral("<qt>Sie können sich über unsere Internetseite bei der "
                                                       "zentralen Loginverwaltung anmelden, bzw. dort auch ihre "
                                                       "Benutzerdaten ändern.</qt>");
    }
    void layout()
    {
        QFETCH(QString, signOn);
        QFETCH(bool, simpleMode);
        QFETCH(bool, radios);
        QFETCH(QString, recovery);
        QFETCH(QString, recoveryPosition);
        QFETCH(QString, newUser);
        useSignOn(signOn);
        Wizard w(simpleMode);
        QGridLayout* grid = w.grid();
        QCOMPARE(w.newUser() != nullptr, radios);
        QCOMPARE(w.registered() != nullptr, radios);
        // Positions can be asked only for radio buttons that exist, and rows without them have
        // already been checked by the null comparisons above.
        if (radios) {
            QCOMPARE(loginScreenTestPosition(grid, w.registered()), QStringLiteral("0,0,1"));
            QCOMPARE(loginScreenTestPosition(grid, w.newUser()), QStringLiteral("5,0,1"));
        }
        // Cell 3,2 serves for both arrangements: the check box sits there alone (3,2,1), while the
        // texts and buttons begin in column 1 and reach across it (3,1,2).
        QWidget* recoveryWidget = loginScreenTestCell(grid, 3, 2);
        QCOMPARE(loginScreenTestDescribe(recoveryWidget), recovery);
        QCOMPARE(loginScreenTestPosition(grid, recoveryWidget), recoveryPosition);
        QCOMPARE(loginScreenTestDescribe(loginScreenTestCell(grid, 5, 2)), newUser);
        // The e-mail target is shown as text, never as markup.
        QCOMPARE(w.forgotten() != nullptr, recovery == QStringLiteral("Passwort vergessen!"));
        QCOMPARE(w.email()->maxLength(), 129);
        QCOMPARE(w.password()->maxLength(), 32);
        QCOMPARE(w.password()->echoMode(), QLineEdit::Password);
        QCOMPARE(w.coupon()->maxLength(), 16);
    }

    void mailTargetIsEscaped()
    {
        // Reading the XML turns &lt; into a plain "<", so the page receives a real tag in the
        // address. The expected label contains &lt; again, which proves that the page escapes the
        // value itself. Without that, the label would treat it as rich text.
        useSignOn(QStringLiteral("password_strategy='send_email' password_target='a&lt;img src=x&gt;@lab.example'"));
        Wizard w;
        QCOMPARE(loginScreenTestDescribe(loginScreenTestCell(w.grid(), 3, 2)),
                 QStringLiteral("Passwort vergessen? Senden Sie bitte eine Email an "
                                "<em>a&lt;img src=x&gt;@lab.example</em>."));
    }

    // Without a stored address the new user is chosen and may go on at
    // once; typing credentials chooses the login.
    void newUserIsChosenUntilCredentialsAreTyped()
    {
        ZelkScriptedRequester scripted;
        Wizard w;
        w.wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.wizard));
        QVERIFY(w.newUser()->isChecked());
        QVERIFY(w.nextEnabled());
        // The password alone switches the choice from new user to login, and next is then disabled
        // because the address is still missing.
        QTest::keyClicks(w.password(), QStringLiteral("geheim"));
        QVERIFY(w.registered()->isChecked());
        QVERIFY(!w.nextEnabled());
        QTest::keyClicks(w.email(), QStringLiteral("anna@example.de"));
        QVERIFY(w.nextEnabled());
        // For a new user the credentials typed before do not matter, so next stays enabled.
        QTest::mouseClick(w.newUser(), Qt::LeftButton);
        QVERIFY(w.nextEnabled());
        // Emptied while the new user is chosen. Going back to the login then finds an address
        // without a password and has to disable next.
        w.password()->clear();
        QTest::mouseClick(w.registered(), Qt::LeftButton);
        QVERIFY(!w.nextEnabled());
        QVERIFY(scripted.errors().isEmpty());
    }

    void storedEmailChoosesTheLogin()
    {
        ZelkScriptedRequester scripted;
        ETCustomer::instance()->setValue(QStringLiteral("email"), QStringLiteral("anna@example.de"));
        ETCustomer::instance()->save();
        // The address is emptied in memory after saving, so the text that appears in the field can
        // come only from the stored settings.
        ETCustomer::instance()->setValue(QStringLiteral("email"), QString());
        Wizard w;
        // Construction alone does not look at the stored address. The choice moves to the login
        // when the page is shown.
        QVERIFY(w.newUser()->isChecked());
        w.wizard.show();
        QCOMPARE(w.email()->text(), QStringLiteral("anna@example.de"));
        QVERIFY(w.registered()->isChecked());
        // The stored address is not enough, as the password is never filled in and still has to be
        // typed.
        QVERIFY(!w.nextEnabled());
        QVERIFY(!w.wizard.isNewUser());
    }

    // A ticked "Passwort vergessen!" needs only the address, and counts
    // only while the login is chosen.
    void forgottenPasswordNeedsOnlyTheEmail()
    {
        ZelkScriptedRequester scripted;
        useSignOn(QStringLiteral("password_strategy='just_press_button'"));
        Wizard w;
        w.wizard.show();
        QTest::keyClicks(w.email(), QStringLiteral("anna@example.de"));
        // The address alone is not enough for a login. The tick on the next line removes the need
        // for a password.
        QVERIFY(!w.nextEnabled());
        QTest::mouseClick(w.forgotten(), Qt::LeftButton);
        QVERIFY(w.login->isPasswordForgottenChosen());
        QVERIFY(w.nextEnabled());
        // Choosing the new user suspends the tick without removing it: after the click back on the
        // login it counts again, although the box was not touched.
        QTest::mouseClick(w.newUser(), Qt::LeftButton);
        QVERIFY(!w.login->isPasswordForgottenChosen());
        QTest::mouseClick(w.registered(), Qt::LeftButton);
        QVERIFY(w.login->isPasswordForgottenChosen());
        QTest::mouseClick(w.forgotten(), Qt::LeftButton);
        QVERIFY(!w.nextEnabled());
    }

    // The configured addresses open only through the program's browser
    // start: web addresses, not local files outside the resources.
    void browserTargets_data()
    {
        // The prefix of the attribute names: "password" leads to password_strategy and
        // password_target. An empty value for opened means that no address may be opened.
        QTest::addColumn<QString>("strategy");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("opened");
        QTest::newRow("password page") << QStringLiteral("password") << QStringLiteral("newPasswordButton")
                                       << QStringLiteral("https://lab.example/passwort")
                                       << QStringLiteral("https://lab.example/passwort");
        QTest::newRow("registration page") << QStringLiteral("useradd") << QStringLiteral("newUserButton")
                                           << QStringLiteral("https://lab.example/neu?x=1")
                                           << QStringLiteral("https://lab.example/neu?x=1");
        QTest::newRow("local file refused") << QStringLiteral("password") << QStringLiteral("newPasswordButton")
                                            << QStringLiteral("file:///etc/passwd") << QString();
    }
    void browserTargets()
    {
        QFETCH(QString, strategy);
        QFETCH(QString, button);
        QFETCH(QString, target);
        QFETCH(QString, opened);
        // arg() with two arguments fills both places of %1 and inserts the target in the same
        // pass, so characters in the address are not taken for further place markers.
        useSignOn(QStringLiteral("%1_strategy='goto_url' %1_target='%2'").arg(strategy, target));
        QStringList urls;
        // Stands in for the browser: it records the address and reports success, so nothing is
        // really opened.
        ETPlatformIndependent::setUrlOpener([&urls](const QUrl& url) {
            urls << url.toString();
            return true;
        });
        Wizard w;
        auto* push = w.wizard.findChild<QPushButton*>(button);
        QVERIFY(push);
        // Created right before the click, so that the message it finds comes from the click and
        // not from building the page.
        ZelkTest::MessageRecorder recorder;
        push->click();
        // Comparing whole lists also rules out that one click opens an address twice.
        QCOMPARE(urls, opened.isEmpty() ? QStringList() : QStringList{opened});
        if (opened.isEmpty())
            QVERIFY(recorder.contains(QStringLiteral("refused")));
    }

    // Every showing closes the sessions of the master and of every key
    // account first.
    void showEndsEverySessionWithAbort()
    {
        ZelkScriptedRequester scripted;
        Wizard w;
        // Opened by an earlier pass over the page in this run.
        ETLabSession* accounts = w.wizard.labSession().get();
        // Two sessions are entered by hand before the first showing, so that there is something to
        // close. No request is sent for this, as the comparison of the roots below would otherwise
        // find more than two.
        accounts->setSessionID(4100, QStringLiteral("S4100"));
        accounts->setSessionID(4104, QStringLiteral("S4104"));
        w.wizard.show();
        QCOMPARE(LoginTest::labRoots(lab()), (QStringList{"endsession_request", "endsession_request"}));
        QStringList ends;
        for (const ZelkHttpServer::Request& request : lab().requests()) {
            if (request.root == "endsession_request")
                ends << QString::fromUtf8(request.body).section(QStringLiteral("<ocsid>"), 1).section(QStringLiteral("</ocsid>"), 0, 0)
                            + (request.body.contains("mode=\"abort\"") ? QStringLiteral(":abort") : QStringLiteral(":?"));
        }
        // The order counts as well: account 4100 is closed before 4104.
        QCOMPARE(ends, (QStringList{"S4100:abort", "S4104:abort"}));
        // The sessions must be gone on the program's side too, or a later request could use a
        // number the lab has already closed.
        QVERIFY(accounts->keyAccountsWithSession().isEmpty());
        QVERIFY(!accounts->hasSession(4100));
    }

    // The lab's own login, a new user and a forgotten password: what the
    // lab receives, and the state the next pages read.
    void requests_data()
    {
        // One of "login", "new" and "forgotten". The coupon is given as typed, and roots lists the
        // expected lab requests in the order of their arrival.
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("coupon");
        QTest::addColumn<QStringList>("roots");
        QTest::addColumn<QString>("loginEmail");

        const QString email = QStringLiteral("anna@example.de");
        // The blanks test the clean-up of the coupon: "  SOM  MER " has to reach the lab as "SOM
        // MER", the result of simplified().
        QTest::newRow("login with coupon")
            << QStringLiteral("login") << QStringLiteral("  SOM  MER ")
            << QStringList{"session_request", "login_request", "couponcheck_request", "orderingdetails_request",
                           "pricelist_request"}
            << email;
        // A coupon of blanks alone counts as none, so no couponcheck_request is sent.
        QTest::newRow("login, blank coupon")
            << QStringLiteral("login") << QStringLiteral("   ")
            << QStringList{"session_request", "login_request", "orderingdetails_request", "pricelist_request"}
            << email;
        // A new user has no account to log in to, so there is no login_request, and the login
        // address stays empty.
        QTest::newRow("new user") << QStringLiteral("new") << QString()
                                  << QStringList{"session_request", "orderingdetails_request", "pricelist_request"}
                                  << QString();
        QTest::newRow("new user with coupon")
            << QStringLiteral("new") << QStringLiteral("HERBST")
            << QStringList{"session_request", "couponcheck_request", "orderingdetails_request", "pricelist_request"}
            << QString();
        // The address is kept for the following pages, but without a password no login_request
        // goes out.
        QTest::newRow("password forgotten")
            << QStringLiteral("forgotten") << QString()
            << QStringList{"session_request", "orderingdetails_request", "pricelist_request"} << email;
    }
    void requests()
    {
        QFETCH(QString, choice);
        QFETCH(QString, coupon);
        QFETCH(QStringList, roots);
        QFETCH(QString, loginEmail);
        ZelkScriptedRequester scripted;
        Wizard w;
        w.wizard.show();
        // A new user types neither address nor password, because typing them would switch the
        // choice to the login.
        if (choice != QLatin1String("new")) {
            QTest::keyClicks(w.email(), QStringLiteral("anna@example.de"));
            if (choice == QLatin1String("login"))
                QTest::keyClicks(w.password(), QStringLiteral("Geheim-42"));
            else
                QTest::mouseClick(w.forgotten(), Qt::LeftButton);
        }
        QTest::keyClicks(w.coupon(), coupon);
        QVERIFY(w.nextEnabled());
        // Showing the page can already send requests to end old sessions. They are dropped here,
        // so that the comparison sees only what the click causes.
        lab().clearRequests();
        w.next();
        QCOMPARE(w.wizard.currentScreen(), w.after);
        QCOMPARE(LoginTest::labRoots(lab()), roots);
        QCOMPARE(w.wizard.loginEmail(), loginEmail);
        QCOMPARE(w.wizard.isNewUser(), choice == QLatin1String("new"));
        QCOMPARE(w.wizard.isPasswordForgotten(), choice == QLatin1String("forgotten"));
        // Only a forgotten password leaves the order branch. Login and new user both stay on it.
        QCOMPARE(w.wizard.isOrderBranch(), choice != QLatin1String("forgotten"));
        if (roots.contains(QStringLiteral("couponcheck_request")))
            QVERIFY(LoginTest::labBody(lab(), "couponcheck_request").contains(coupon.simplified()));
        if (choice == QLatin1String("login")) {
            QVERIFY(LoginTest::labBody(lab(), "login_request").contains(QStringLiteral("Geheim-42")));
            // The password is kept in the customer record in memory, while the address goes to the
            // settings. The check after this block makes sure that the password never gets there.
            QCOMPARE(ETCustomer::instance()->value(QStringLiteral("password")), QStringLiteral("Geheim-42"));
            QVERIFY(LoginTest::settingsHold(QStringLiteral("anna@example.de")));
        }
        QVERIFY(!LoginTest::settingsHold(QStringLiteral("Geheim-42")));
        QVERIFY(scripted.errors().isEmpty());
    }

    // A coupon the lab confirms at the login goes to the cart's order; one
    // it refuses leaves the cart as it was.
    void confirmedCouponGoesToTheCart_data()
    {
        // The status of the lab's reply to the coupon check, 0 for confirmed. An empty campaign
        // means that no coupon may appear in the cart.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("campaign");
        QTest::newRow("confirmed") << 0 << QStringLiteral("4711");
        QTest::newRow("refused") << 70 << QString();
    }
    void confirmedCouponGoesToTheCart()
    {
        QFETCH(int, status);
        QFETCH(QString, campaign);
        ZelkScriptedRequester scripted;
        // The refusal opens a message that has to be closed for the click on next to return. In
        // the confirmed case no answer is queued.
        if (status)
            scripted << ZelkScriptedRequester::Answer::escapeKey();
        // The registry has to be filled first, as the article is looked up by its number right
        // after.
        ETProductRegistry::instance()->loadAllProducts();
        ETProductAbstract* article = ETProductRegistry::instance()->productById(9400);
        QVERIFY(article);
        ETOrderGroup* cart = ETOrderGroup::instance();
        QVERIFY(cart->addItem(OrderScreensTest::picture(QStringLiteral("coupon.jpg")), article, 2));
        // The campaign number is part of the reply only when the status is 0. It has to turn up
        // again in the cart's order.
        lab().setXtciRoute("couponcheck_request",
                           ZelkLabXtci::reply("couponcheck_request", status,
                                              status ? QByteArray()
                                                     : QByteArray("<coupons><coupon type=\"value\" price=\"5\" "
                                                                  "campaign_no=\"4711\"/></coupons>"),
                                              QByteArray()));
        Wizard w;
        w.wizard.show();
        QTest::keyClicks(w.email(), QStringLiteral("anna@example.de"));
        QTest::keyClicks(w.password(), QStringLiteral("Geheim-42"));
        QTest::keyClicks(w.coupon(), QStringLiteral("SOMMER"));
        w.next();
        QStringList coupons;
        for (const ETOrder* order : cart->orders()) {
            // Orders without a code are left out, so an untouched cart gives an empty list. A
            // confirmed coupon gives "SOMMER:4711".
            if (!order->coupon().code().isEmpty())
                coupons << order->coupon().code() + QLatin1Char(':') + order->coupon().campaignNumber();
        }
        // The cart is a single instance shared by the whole run. It is cleared before the
        // comparisons, because a failed one leaves the function at once and the next test would
        // find a filled cart.
        cart->clearCoupons();
        OrderScreensTest::emptyCart();
        QCOMPARE(coupons, campaign.isEmpty() ? QStringList() : QStringList{QStringLiteral("SOMMER:") + campaign});
        // A refused coupon keeps the user on the login page. The cast gives both branches of the
        // conditional a common pointer type.
        QCOMPARE(w.wizard.currentScreen(), status ? static_cast<ETWizardScreen*>(w.login) : w.after);
    }

    // A refused login keeps the page, with the choices already made.
    void refusedLoginKeepsThePage()
    {
        ZelkScriptedRequester scripted;
        // Closes the message about the refused login, which would otherwise block the click on
        // next.
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        lab().setXtciRoute("login_request", ZelkLabXtci::reply("login_request", 2, QByteArray(), QByteArray()));
        Wizard w;
        w.wizard.show();
        QTest::keyClicks(w.email(), QStringLiteral("anna@example.de"));
        QTest::keyClicks(w.password(), QStringLiteral("falsch"));
        lab().clearRequests();
        w.next();
        QCOMPARE(w.wizard.currentScreen(), w.login);
        // The exchange stops at the refusal: neither ordering details nor price list are
        // requested.
        QCOMPARE(LoginTest::labRoots(lab()), (QStringList{"session_request", "login_request"}));
        // Branch and address are stored before the lab answers, so they remain set after a
        // refusal.
        QVERIFY(w.wizard.isOrderBranch());
        QCOMPARE(w.wizard.loginEmail(), QStringLiteral("anna@example.de"));
        QCOMPARE(scripted.count(), 1);
        QVERIFY(scripted.lastRequest().text.contains(QStringLiteral("Falsches Login oder Password")));
    }

    void couponsOff()
    {
        ZelkScriptedRequester scripted;
        // Changes the configuration before the page is built, since the coupon field is created or
        // left out at that point.
        useDefaults("enableCoupons=\"yes\"", "enableCoupons=\"no\"");
        Wizard w;
        QVERIFY(!w.coupon());
        QVERIFY(!w.wizard.findChild<QLabel*>(QStringLiteral("coupon")));
        // The cell beside the missing label has to be free too, so that no empty widget is left in
        // the grid.
        QVERIFY(!loginScreenTestCell(w.grid(), 8, 2));
        w.wizard.show();
        QTest::keyClicks(w.email(), QStringLiteral("anna@example.de"));
        QTest::keyClicks(w.password(), QStringLiteral("Geheim-42"));
        lab().clearRequests();
        w.next();
        // The same sequence as for a login with a blank coupon: only the coupon check is absent.
        QCOMPARE(LoginTest::labRoots(lab()), (QStringList{"session_request", "login_request",
                                                           "orderingdetails_request", "pricelist_request"}));
    }

    // The telecom partner's sign-on refuses: the user is told, nothing
    // reaches the lab.
    void singleSignOnRefused()
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        useSignOn(QStringLiteral("connect_strategy='quandis-vso'"));
        // The reply carries no <TID> element, unlike the one in singleSignOnAccepted.
        m_partner.setRoute("/vsoclient", ZelkLabXtci::soap("<Result>denied</Result>"));
        Wizard w;
        w.wizard.show();
        QTest::keyClicks(w.email(), QStringLiteral("anna"));
        QTest::keyClicks(w.password(), QStringLiteral("Geheim-42"));
        lab().clearRequests();
        w.next();
        QCOMPARE(w.wizard.currentScreen(), w.login);
        QCOMPARE(m_partner.requests().size(), 1);
        // The partner is asked before any session is opened with the lab, so a refusal there
        // leaves the lab without a single request.
        QVERIFY(LoginTest::labRoots(lab()).isEmpty());
        QCOMPARE(scripted.count(), 1);
        QVERIFY(scripted.lastRequest().text.contains(QStringLiteral("Falsches Login oder Password")));
    }

    // Accepted: the session carries the partner's user id, the user change
    // the address in the partner's mail domain.
    void singleSignOnAccepted()
    {
        ZelkScriptedRequester scripted;
        useSignOn(QStringLiteral("connect_strategy='quandis-vso'"));
        // The content of TID is the user id that has to appear in the session_request.
        m_partner.setRoute("/vsoclient", ZelkLabXtci::soap("<TID>PARTNER-7</TID>"));
        Wizard w;
        w.wizard.show();
        // A single letter is enough here: the partner's sign-on takes a user name, not an e-mail
        // address.
        QTest::keyClicks(w.email(), QStringLiteral("a"));
        QTest::keyClicks(w.password(), QStringLiteral("Geheim-42"));
        lab().clearRequests();
        w.next();
        QCOMPARE(w.wizard.currentScreen(), w.after);
        QCOMPARE(LoginTest::labRoots(lab()), (QStringList{"session_request", "userchange_request",
                                                           "orderingdetails_request", "pricelist_request"}));
        QVERIFY(LoginTest::labBody(lab(), "session_request").contains(QStringLiteral("PARTNER-7")));
        QVERIFY(LoginTest::labBody(lab(), "userchange_request").contains(QStringLiteral("a@partner.invalid")));
        // The password belongs to the partner's service alone, so no request to the lab may
        // contain it.
        for (const ZelkHttpServer::Request& request : lab().requests())
            QVERIFY(!request.body.contains("Geheim-42"));
        QVERIFY(scripted.errors().isEmpty());
    }

    // The retail partner's login: a first session whose failure does not
    // matter, then the login; afterwards the record holds the configured
    // placeholder, in memory only and never logged.
    void retailPartnerLogin_data()
    {
        // Extra XML for default.xml. An empty value leaves the configuration as it is, and the
        // built-in placeholder is then expected.
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QString>("placeholder");
        QTest::newRow("built-in") << QByteArray() << QStringLiteral("KWQ");
        QTest::newRow("configured") << QByteArray("<retailpartner placeholderpassword=\"Platz-9\"/>")
                                    << QStringLiteral("Platz-9");
    }
    void retailPartnerLogin()
    {
        QFETCH(QByteArray, element);
        QFETCH(QString, placeholder);
        if (!m_haveKey)
            QSKIP("no openssl command");
        ZelkScriptedRequester scripted;
        // One answer for one dialog: it declines the message about the failed first session.
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        // Inserts the element just before the closing tag. With an empty element the text is
        // replaced by itself.
        useDefaults("</config>", element + "</config>");
        useSignOn(QStringLiteral("connect_strategy='TIREL'"));
        Wizard w;
        w.wizard.show();
        QTest::keyClicks(w.email(), QStringLiteral("anna@example.de"));
        QTest::keyClicks(w.password(), QStringLiteral("Geheim-42"));
        lab().clearRequests();
        // The first session_request is answered with HTTP status 500, the second goes through,
        // which is why the expected list below names that root twice before the login.
        lab().setXtciFault("session_request", {500, "kaputt", 0, "text/plain"}, 1);
        // Starts before the click, so that it covers the messages of the whole login for the two
        // checks at the end.
        ZelkTest::MessageRecorder recorder;
        w.next();
        QCOMPARE(w.wizard.currentScreen(), w.after);
        QCOMPARE(LoginTest::labRoots(lab()),
                 (QStringList{"session_request", "session_request", "login_request", "orderingdetails_request",
                              "pricelist_request"}));
        QCOMPARE(scripted.count(), 1); // the failed first session, declined
        // The login carries the password only in encrypted form, so its plain text must not be
        // found in the body.
        QVERIFY(!LoginTest::labBody(lab(), "login_request").contains(QStringLiteral("Geheim-42")));
        // The typed password is replaced in the record once the login is done, so later readers of
        // this value get the placeholder.
        QCOMPARE(ETCustomer::instance()->value(QStringLiteral("password")), placeholder);
        QVERIFY(!LoginTest::settingsHold(QStringLiteral("Geheim-42")));
        // The placeholder is treated like a real password here: it may reach neither the settings
        // nor the messages.
        QVERIFY(!LoginTest::settingsHold(placeholder));
        QVERIFY(!recorder.contains(placeholder));
        QVERIFY(!recorder.contains(QStringLiteral("Geheim-42")));
    }
};

ZELK_TEST_MAIN(TestWizardScreenLogin)
#include "tst_wizardscreenlogin.moc"
