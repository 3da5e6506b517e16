// The proxy login on a desktop where no keyring answers: "Fenster >
// Einstellungen...", the page "Netzwerk", the own proxy with
// "Authentifizierung benutzen", a login and a password, OK. The password
// cannot be stored, so the user is told on OK that the login holds for this
// run only (not again on a later OK that gives nothing new); the settings
// store never holds the password. After the next start (the settings read
// again, the keyring still silent) the page keeps "Authentifizierung
// benutzen" ticked with the login and an empty password, and OK keeps the
// stored tick; the password typed again works for that run. The notice is
// saved as a picture when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "PreferencesDialogSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkSilentKeyring.h"
#include "ZelkTest.h"

#include "../config/PreferenceTestSupport.h"
#include "ETConfigNetwork.h"
#include "ETPreferencesProxy.h"
#include "ETSecretStore.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkProxy>
#include <QUrl>

#include <memory>

namespace {

const QString proxyKeyringPassword = QStringLiteral("Geh31m-Proxy");

// What the page "Netzwerk" showed when it opened.
struct ProxyKeyringSeen
{
    bool authentication = false;
    QString login;
    QString password;
};

} // namespace

class TestProxyPasswordWithoutKeyring : public QObject
{
    Q_OBJECT

    // Opens the options on the page "Netzwerk", notes what it shows, gives
    // the own proxy with its login (the password only when one is given)
    // and clicks OK; what went wrong, empty when the dialog closed.
    QString giveLogin(const QString& password, ProxyKeyringSeen* seen)
    {
        return PreferencesDialogTest::run(QStringLiteral("Netzwerk"), [&](QWidget* widget) {
            auto* page = qobject_cast<ETPreferencesProxy*>(widget);
            if (!page)
                return;
            seen->authentication = page->authenticationBox()->isChecked();
            seen->login = page->loginField()->text();
            seen->password = page->passwordField()->text();
            if (!page->choiceGroup()->button(ETPreferencesProxy::OwnProxy)->isChecked())
                PreferencesDialogTest::clickIndicator(page->choiceGroup()->button(ETPreferencesProxy::OwnProxy));
            PreferencesDialogTest::type(page->hostField(), QStringLiteral("proxy.example"));
            PreferencesDialogTest::type(page->portField(), QStringLiteral("3128"));
            if (!page->authenticationBox()->isChecked())
                PreferencesDialogTest::clickIndicator(page->authenticationBox());
            PreferencesDialogTest::type(page->loginField(), QStringLiteral("anna"));
            if (!password.isEmpty())
                PreferencesDialogTest::type(page->passwordField(), password);
        });
    }

private slots:
    void initTestCase()
    {
        const QString resources = DemoResources::useCopy();
        QVERIFY(!resources.isEmpty());
        QVERIFY(AppTest::useDemoAppearance(resources));
        ETSecretStore::instance()->setBackend(std::make_unique<ZelkSilentKeyring>());
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase()
    {
        ETConfigNetwork::instance()->setProxyChoice(QStringLiteral("no"));
        ETSecretStore::instance()->useMemoryBackend();
    }

    void loginForThisRunIsTold()
    {
        ProxyKeyringSeen seen;
        {
            PreferencesDialogTest::ShownBoxes scripted(QStringLiteral("proxy-password-this-run"));
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
            const QString failure = giveLogin(proxyKeyringPassword, &seen);
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 1);
            QCOMPARE(scripted.lastRequest().title, QStringLiteral("Hinweis"));
            QVERIFY2(scripted.lastRequest().text.contains(
                         QStringLiteral("Das Passwort für den Proxy kann nicht dauerhaft gespeichert werden"))
                         && scripted.lastRequest().text.contains(QStringLiteral("nur, bis Sie das Programm beenden")),
                     qPrintable(scripted.lastRequest().text));
        }
        // The login works in this run; the store never holds the password.
        ETConfigNetwork* network = ETConfigNetwork::instance();
        QVERIFY(network->useProxyAuthentication());
        QCOMPARE(network->proxyFor(QUrl(QStringLiteral("https://lab.example/"))).password(), proxyKeyringPassword);
        QCOMPARE(PreferenceTestSupport::stored(QStringLiteral("HttpProxyUseAuth")).toString(), QStringLiteral("1"));
        QVERIFY(!PreferenceTestSupport::fileContent().contains(proxyKeyringPassword.toUtf8()));

        // OK again, nothing new given: no second notice.
        ZelkScriptedRequester quiet;
        const QString failure = giveLogin(QString(), &seen);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(quiet.count(), 0);
        QVERIFY(seen.authentication);
    }

    void theTickOutlastsTheRestart()
    {
        // The next start: the settings read again, the keyring still silent,
        // the password of the last run gone.
        ETSecretStore::instance()->setBackend(std::make_unique<ZelkSilentKeyring>());
        ETConfigNetwork* network = ETConfigNetwork::instance();
        network->load();
        QVERIFY(!network->useProxyAuthentication());

        // The page keeps the tick and the login; OK keeps the stored tick.
        ProxyKeyringSeen seen;
        {
            ZelkScriptedRequester quiet;
            const QString failure = PreferencesDialogTest::run(QStringLiteral("Netzwerk"), [&](QWidget* widget) {
                if (auto* page = qobject_cast<ETPreferencesProxy*>(widget)) {
                    seen.authentication = page->authenticationBox()->isChecked();
                    seen.login = page->loginField()->text();
                    seen.password = page->passwordField()->text();
                }
            });
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            QCOMPARE(quiet.count(), 0);
        }
        QVERIFY(seen.authentication);
        QCOMPARE(seen.login, QStringLiteral("anna"));
        QCOMPARE(seen.password, QString());
        QCOMPARE(PreferenceTestSupport::stored(QStringLiteral("HttpProxyUseAuth")).toString(), QStringLiteral("1"));
        QCOMPARE(PreferenceTestSupport::stored(QStringLiteral("HttpProxyLogin")).toString(), QStringLiteral("anna"));

        // The password typed again: told again, and the login works.
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        const QString failure = giveLogin(proxyKeyringPassword, &seen);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(scripted.count(), 1);
        QVERIFY(network->useProxyAuthentication());
        QCOMPARE(network->proxyFor(QUrl(QStringLiteral("https://lab.example/"))).password(), proxyKeyringPassword);
    }
};

ZELK_TEST_MAIN(TestProxyPasswordWithoutKeyring)
#include "tst_proxypasswordwithoutkeyring.moc"
