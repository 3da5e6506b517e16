/*
 * Maps three exclusive radio buttons and the proxy fields to the shared ETConfigNetwork object and
 * back. Which fields are usable follows in two stages: the own-proxy button governs host, port and
 * the authentication box, and that box governs the login fields. Disabling a field keeps its
 * content, and writing stores the content of disabled fields too. Writing also compares the login
 * before and after, to decide whether the user must hear that the password lasts for this run
 * only.
 */
#include "ETPreferencesProxy.h"

#include "ETConfigNetwork.h"
#include "ETNetworkingCurl.h"
#include "ETRequesterController.h"
#include "ETWidgetFactory.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The stored forms of the choice. Reading treats any text other than "sys" and "my" as no proxy,
// and the next OK then stores "no".
const QString ProxyChoiceNone = QStringLiteral("no");
const QString ProxyChoiceSystem = QStringLiteral("sys");
const QString ProxyChoiceOwn = QStringLiteral("my");

} // namespace

// Checks no radio button and sets no enabled state; readSettings() does both and has to run before
// the page is used.
ETPreferencesProxy::ETPreferencesProxy(QWidget* parent)
    : ETPreferencesTab(parent)
{
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(5, 5, 5, 5);
    auto* group = new QGroupBox(tr("Proxy Einstellungen"), this);
    // At its natural height: extra height would only spread the rows apart.
    page->addWidget(group, 0, Qt::AlignTop);
    page->addStretch();
    auto* groupBox = new QHBoxLayout(group);
    groupBox->setContentsMargins(5, 5, 5, 5);
    auto* inner = new QWidget(group);
    groupBox->addWidget(inner);

    auto* grid = new QGridLayout(inner);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setSpacing(5);
    grid->addWidget(
        createRichLabel(tr("Falls Ihr Provider einen HTTP-Proxy vorsieht, können Sie ihn hier angeben:"), inner), 0, 0,
        1, 4);
    // The group makes the buttons exclusive and lets the choice be set and read by id; it is no
    // widget and has no part in the layout.
    m_choice = new QButtonGroup(this);
    auto* none = new QRadioButton(tr("Keinen Proxy benutzen"), inner);
    auto* system = new QRadioButton(tr("System-Proxy benutzen"), inner);
    m_ownProxy = new QRadioButton(tr("Eigenen Proxy benutzen"), inner);
    grid->addWidget(none, 1, 0, 1, 2);
    grid->addWidget(system, 2, 0, 1, 2);
    grid->addWidget(m_ownProxy, 3, 0, 1, 2);
    // The ids are given explicitly because readSettings() fetches the button by id and uses the
    // result without a null check.
    m_choice->addButton(none, NoProxy);
    m_choice->addButton(system, SystemProxy);
    m_choice->addButton(m_ownProxy, OwnProxy);

    m_hostLabel = new QLabel(tr("Proxy"), inner);
    grid->addWidget(m_hostLabel, 4, 0);
    m_host = new QLineEdit(inner);
    grid->addWidget(m_host, 4, 1);
    m_portLabel = new QLabel(tr("Port"), inner);
    grid->addWidget(m_portLabel, 4, 2);
    m_port = ETWidgetFactory::instance()->createLineEdit(5, inner, nullptr, nullptr);
    // Five characters are enough for the highest port, 65535.
    m_port->setMaxLength(5);
    grid->addWidget(m_port, 4, 3);

    m_authentication = new QCheckBox(tr("Authentifizierung benutzen"), inner);
    grid->addWidget(m_authentication, 5, 0, 1, 2);
    m_modeLabel = new QLabel(tr("Modus"), inner);
    grid->addWidget(m_modeLabel, 5, 2);
    m_mode = new QComboBox(inner);
    // The entries need the mode number as their item data: reading searches for it and writing
    // takes it from the current entry.
    ETNetworkingCurl::fillProxyAuthModes(m_mode);
    grid->addWidget(m_mode, 5, 3);

    m_loginLabel = new QLabel(tr("Login"), inner);
    grid->addWidget(m_loginLabel, 6, 0);
    m_login = new QLineEdit(inner);
    grid->addWidget(m_login, 6, 1);
    m_passwordLabel = new QLabel(tr("Password"), inner);
    grid->addWidget(m_passwordLabel, 7, 0);
    m_password = new QLineEdit(inner);
    m_password->setEchoMode(QLineEdit::Password);
    grid->addWidget(m_password, 7, 1);

    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 5);
    grid->setColumnStretch(2, 0);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(5, 1);

    connect(m_authentication, &QCheckBox::toggled, this, &ETPreferencesProxy::enableProxyAuthWidgets);
    // Only the own-proxy button is watched. Choosing another one unchecks it and so fires the
    // signal, while a switch between the other two changes nothing for the fields. The overload
    // has to be named because the slot exists twice.
    connect(m_ownProxy, &QRadioButton::toggled, this, qOverload<bool>(&ETPreferencesProxy::enableMyProxy));
}

ETPreferencesProxy::~ETPreferencesProxy() = default;

// The argument is ignored; the state is read from the button, so both overloads give the same
// result.
void ETPreferencesProxy::enableMyProxy(bool)
{
    enableMyProxy();
}

void ETPreferencesProxy::enableMyProxy()
{
    const bool own = m_ownProxy->isChecked();
    for (QWidget* widget : QList<QWidget*>{m_hostLabel, m_portLabel, m_host, m_port, m_authentication})
        widget->setEnabled(own);
    // With another proxy choice and the authentication box ticked, this passes false: the login
    // fields are disabled, but the tick stays for when the own proxy is chosen again.
    enableProxyAuthWidgets(own && m_authentication->isChecked());
}

void ETPreferencesProxy::enableProxyAuthWidgets(bool on)
{
    for (QWidget* widget : QList<QWidget*>{m_modeLabel, m_mode, m_loginLabel, m_login, m_passwordLabel, m_password})
        widget->setEnabled(on);
}

void ETPreferencesProxy::readSettings()
{
    ETConfigNetwork* network = ETConfigNetwork::instance();
    const QString choice = network->proxyChoice();
    const int id = choice == ProxyChoiceSystem ? SystemProxy : choice == ProxyChoiceOwn ? OwnProxy : NoProxy;
    m_choice->button(id)->setChecked(true);
    m_host->setText(network->proxyHost());
    m_port->setText(network->proxyPort());
    m_login->setText(network->proxyLogin());
    m_password->setText(network->proxyPassword());
    // What takes effect, not the stored flag alone; but a login whose
    // password no keyring handed out this time stays ticked, so that it is
    // not dropped on OK: the password is to be given again.
    m_authentication->setChecked(network->useProxyAuthentication()
                                 || (choice == ProxyChoiceOwn && network->useProxyAuth()
                                     && !network->proxyLogin().isEmpty() && network->proxyPasswordNotRead()));
    // A stored mode that is not in the list gives -1 and falls back to the first entry, which the
    // next OK then stores.
    const int mode = m_mode->findData(network->proxyAuthMode());
    m_mode->setCurrentIndex(mode >= 0 ? mode : 0);
    // Called outright because the signals fire only on a change: if the own-proxy button was
    // unchecked and stays so, nothing else would disable its fields. It comes last to settle what
    // the authentication box's signal may have enabled.
    enableMyProxy();
}

void ETPreferencesProxy::writeSettings()
{
    ETConfigNetwork* network = ETConfigNetwork::instance();
    // These three are taken before the setters overwrite them; the comparison at the end needs the
    // old state.
    const bool loginBefore = network->useProxyAuthentication();
    const QString userBefore = network->proxyLogin();
    const QString passwordBefore = network->proxyPassword();
    network->setProxyHost(m_host->text());
    network->setProxyPort(m_port->text());
    const int id = m_choice->checkedId();
    // With no button checked the id is -1, which is stored as no proxy.
    network->setProxyChoice(id == OwnProxy ? ProxyChoiceOwn : id == SystemProxy ? ProxyChoiceSystem : ProxyChoiceNone);
    network->setUseProxyAuth(m_authentication->isChecked());
    network->applyProxy();
    network->setProxyLogin(m_login->text());
    network->setProxyPassword(m_password->text());
    network->setProxyAuthMode(m_mode->currentData().toInt());
    // By now login, password and mode are set as well, so this call works with all the entries of
    // the page.
    network->applyProxy();
    network->save();
    // A login given now whose password no keyring could keep: the user is
    // told that it holds for this run only.
    const bool loginGiven = !loginBefore || userBefore != network->proxyLogin()
        || passwordBefore != network->proxyPassword();
    // An OK with an unchanged login that was already in use shows no message again. A new user
    // name or password does, and so does a login that was not in use before.
    if (network->useProxyAuthentication() && network->proxyPasswordForThisRunOnly() && loginGiven)
        ETRequesterController::instance()->proxyPasswordForThisRunOnly();
}
