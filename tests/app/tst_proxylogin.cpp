// The proxy login as a user gives it: "Fenster > Einstellungen...", the page
// "Netzwerk" of the options, the own proxy with its login typed in and OK.
// The program's next lab request then goes through that proxy with the
// login and is answered; a wrong password ends in 3407. The page is saved
// as a picture when ZELK_SCREENSHOTS names a folder.
#include "ZelkTestShots.h"
#include "AppTestSupport.h"
#include "ZelkLabXtci.h"
#include "ZelkTestLab.h"

#include "DemoResources.h"
#include "ETAppearanceConfig.h"
#include "ETConfigNetwork.h"
#include "ETNetworking.h"
#include "ETNetworkingResult.h"
#include "ETPreferencesDialog.h"
#include "ETPreferencesProxy.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

namespace {

// Replaces the field's text as a user does: select all, type.
void proxyLoginType(QLineEdit* field, const QString& text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// Clicks the indicator of a radio button or check box.
void proxyLoginClickIndicator(QAbstractButton* button, QStyle::SubElement indicator)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect box = button->style()->subElementRect(indicator, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, box.isValid() ? box.center() : QPoint(6, button->height() / 2));
}

// Fills the page "Netzwerk" of the open options dialog with the own proxy
// and its login and clicks OK; what went wrong goes to *failure.
void proxyLoginFillPage(quint16 port, const QString& password, QString* failure)
{
    auto* dialog = qobject_cast<ETPreferencesDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
        *failure = QStringLiteral("no options dialog");
        return;
    }
    (void)QTest::qWaitForWindowExposed(dialog);
    QListView* list = dialog->pageList();
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex entry = list->model()->index(row, 0);
        if (entry.data().toString() == QLatin1String("Netzwerk"))
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    }
    auto* page = qobject_cast<ETPreferencesProxy*>(dialog->pageStack()->currentWidget());
    if (!page) {
        *failure = QStringLiteral("the page \"Netzwerk\" did not show");
        dialog->reject();
        return;
    }
    proxyLoginClickIndicator(page->choiceGroup()->button(ETPreferencesProxy::OwnProxy), QStyle::SE_RadioButtonIndicator);
    proxyLoginType(page->hostField(), QStringLiteral("127.0.0.1"));
    proxyLoginType(page->portField(), QString::number(port));
    if (!page->authenticationBox()->isChecked())
        proxyLoginClickIndicator(page->authenticationBox(), QStyle::SE_CheckBoxIndicator);
    // "Basic", the first mode.
    page->modeChoice()->setFocus();
    QTest::keyClick(page->modeChoice(), Qt::Key_Home);
    proxyLoginType(page->loginField(), QStringLiteral("anna"));
    proxyLoginType(page->passwordField(), password);
    if (!page->loginField()->isEnabled() || page->modeChoice()->currentText() != QLatin1String("Basic"))
        *failure = QStringLiteral("the login fields are not ready");
    const QString folder = ZelkTest::screenshotFolder();
    if (!folder.isEmpty())
        dialog->grab().save(folder + QStringLiteral("/proxylogin-netzwerk.png"));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
}

} // namespace

class TestProxyLogin : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    ZelkHttpServer m_proxy;

    // Opens the options from the menu and gives the proxy login on the
    // page "Netzwerk".
    bool giveLogin(const QString& password)
    {
        QString failure = QStringLiteral("no options dialog");
        QTimer::singleShot(0, [&] {
            failure.clear();
            proxyLoginFillPage(m_proxy.port(), password, &failure);
        });
        if (!AppTest::chooseMenuEntry(QStringLiteral("Fenster"), QStringLiteral("Einstellungen...")))
            return false;
        if (!failure.isEmpty())
            qWarning().noquote() << failure;
        return failure.isEmpty() && !ETPreferencesDialog::instance()->isVisible();
    }

private slots:
    void initTestCase()
    {
        const QString resources = DemoResources::useCopy();
        QVERIFY(!resources.isEmpty());
        ETAppearanceConfig::instance()->load();
        QVERIFY(m_labs.start(resources));
        m_labs.lab(0).setXtciRoute("session_request", ZelkLabXtci::session("S-1"));
        QVERIFY(m_proxy.start());
        m_proxy.setProxyLogin("anna:geheim");
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase() { ETConfigNetwork::instance()->setProxyChoice(QStringLiteral("no")); }

    void loginFromTheNetworkPage_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("code");
        QTest::newRow("right login") << QStringLiteral("geheim") << 0;
        QTest::newRow("wrong password") << QStringLiteral("falsch") << 3407;
    }
    void loginFromTheNetworkPage()
    {
        QFETCH(QString, password);
        QFETCH(int, code);
        QVERIFY(giveLogin(password));
        m_labs.clear();
        m_proxy.clearRequests();
        const ETNetworkingResult result = ETNetworking::instance()->sendRequest(
            QStringLiteral("session_request"), QStringLiteral("<session_request><keyacc_id>4100</keyacc_id></session_request>\n"),
            QString());
        QCOMPARE(result.errorCode(), code);
        const QList<ZelkHttpServer::Request> asked = m_proxy.requests();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().method, QByteArray("CONNECT"));
        QCOMPARE(asked.first().headers.value("proxy-authorization"), "Basic " + ("anna:" + password.toUtf8()).toBase64());
        QCOMPARE(ZelkLabXtci::receivedRoots(m_labs.lab(0)),
                 code == 0 ? QStringList{QStringLiteral("session_request")} : QStringList());
    }
};

ZELK_TEST_MAIN(TestProxyLogin)
#include "tst_proxylogin.moc"
