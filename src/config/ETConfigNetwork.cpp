/*
 * Keeps the proxy and server settings and turns them into the proxy that the network manager uses
 * and that callers can ask for by URL. load() fills the members from the settings store, but the
 * password lives in the secret store; save() writes the proxy values back and passes the password
 * on only when it changed. The members are guarded by m_mutex, which is released before the secret
 * store is asked. Changing the choice, host, port, login or password ends in applyProxy(), which
 * takes its result from proxyFor().
 */
#include "ETConfigNetwork.h"

#include "ETPlatformIndependent.h"
#include "ETSecretStore.h"
#include "ETLogInfo.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QThread>

#include <mutex>

namespace {

const QString KeyProxyHost = QStringLiteral("HttpProxy");
const QString KeyProxyPort = QStringLiteral("HttpProxyPort");
const QString KeyProxyChoice = QStringLiteral("HttpProxyChoice");
const QString KeyProxyLogin = QStringLiteral("HttpProxyLogin");
// Only ever read, to move a plain password of an earlier version away.
const QString KeyProxyPassword = QStringLiteral("HttpProxyPassword");
const QString KeyProxyUseAuth = QStringLiteral("HttpProxyUseAuth");
const QString KeyProxyAuthMode = QStringLiteral("HttpProxyAuthMode");
const QString KeyServerURL = QStringLiteral("ServerURL");
const QString KeyServerDTD = QStringLiteral("ServerDTD");

// These texts are what the store holds. proxyFor() treats every value other than the first two as
// an own proxy, while useProxyAuthentication() insists on exactly "my".
const QString ChoiceNone = QStringLiteral("no");
const QString ChoiceSystem = QStringLiteral("sys");
const QString ChoiceOwn = QStringLiteral("my");

QString secretName()
{
    return QString::fromLatin1(ETSecretStore::ProxyPassword);
}

} // namespace

ETConfigNetwork* ETConfigNetwork::instance()
{
    static std::recursive_mutex mutex;
    static ETConfigNetwork* config = nullptr;
    std::scoped_lock lock(mutex);
    if (!config) {
        config = new ETConfigNetwork();
        // The manager belongs to the GUI thread.
        if (QCoreApplication* app = QCoreApplication::instance(); app && app->thread() != QThread::currentThread())
            config->moveToThread(app->thread());
        config->load();
    }
    return config;
}

// The manager is a child of this object, so moveToThread() in instance() takes it along.
ETConfigNetwork::ETConfigNetwork()
    : m_manager(new QNetworkAccessManager(this))
{
}

void ETConfigNetwork::load()
{
    openSettings();
    QString plainPassword;
    // The old entry leaves the settings here, but its text stays in a local variable until the
    // settings are closed and the secret store can take it over.
    const bool hasPlainPassword = contains(KeyProxyPassword);
    if (hasPlainPassword) {
        plainPassword = stringValue(KeyProxyPassword, QString());
        remove(KeyProxyPassword);
    }
    {
        std::scoped_lock lock(m_mutex);
        m_proxyHost = stringValue(KeyProxyHost, QString());
        m_proxyPort = stringValue(KeyProxyPort, QString());
        m_proxyChoice = stringValue(KeyProxyChoice, ChoiceSystem);
        m_useProxyAuth = boolValue(KeyProxyUseAuth, false);
        m_proxyLogin = stringValue(KeyProxyLogin, QString());
        m_proxyAuthMode = intValue(KeyProxyAuthMode, 0);
        m_serverURL = stringValue(KeyServerURL, QString());
        m_serverDTD = stringValue(KeyServerDTD, QString());
    }
    closeSettings();

    // m_mutex is free from here on: the secret store may keep the caller waiting, and proxyLogin()
    // below takes the lock itself.
    ETSecretStore* secrets = ETSecretStore::instance();
    if (hasPlainPassword) {
        if (!plainPassword.isEmpty())
            secrets->setPassword(secretName(), plainPassword);
        logInfo(QStringLiteral("ETConfigNetwork::load() moved the proxy password out of the settings store"));
    }
    // A password means nothing without a login: users without a proxy login
    // never wait for the keyring.
    QString password;
    // Three cases follow: without a login the password stays empty and the secret store is not
    // read; a plain password that was just moved is used directly; otherwise the secret store is
    // read and reports through this flag.
    bool unanswered = false;
    if (!proxyLogin().isEmpty())
        password = hasPlainPassword && !plainPassword.isEmpty() ? plainPassword
                                                                : secrets->password(secretName(), &unanswered);
    {
        std::scoped_lock lock(m_mutex);
        m_proxyPassword = password;
        // Remembering the password as loaded lets save() see that nothing changed. A password that
        // was skipped for want of a login is therefore not overwritten with an empty one.
        m_storedPassword = password;
        m_passwordNotRead = unanswered;
    }
    applyProxy();
}

void ETConfigNetwork::save()
{
    QString password;
    bool passwordChanged = false;
    openSettings();
    {
        std::scoped_lock lock(m_mutex);
        setValue(KeyProxyHost, m_proxyHost);
        setValue(KeyProxyPort, m_proxyPort);
        setValue(KeyProxyChoice, m_proxyChoice);
        setValue(KeyProxyUseAuth, m_useProxyAuth);
        setValue(KeyProxyLogin, m_proxyLogin);
        setValue(KeyProxyAuthMode, m_proxyAuthMode);
        password = m_proxyPassword;
        // Compared and then updated under one lock, so a second save() without a new password
        // leaves the secret store alone. Clearing a loaded password counts as a change too.
        passwordChanged = m_proxyPassword != m_storedPassword;
        m_storedPassword = m_proxyPassword;
    }
    // Never a plain copy in the settings store.
    remove(KeyProxyPassword);
    closeSettings();
    if (passwordChanged)
        ETSecretStore::instance()->setPassword(secretName(), password);
}

QString ETConfigNetwork::proxyHost() const
{
    std::scoped_lock lock(m_mutex);
    return m_proxyHost;
}

QString ETConfigNetwork::proxyPort() const
{
    std::scoped_lock lock(m_mutex);
    // The fallback applies to reading only: the member stays empty, and save() stores it empty.
    return m_proxyPort.isEmpty() ? QStringLiteral("8080") : m_proxyPort;
}

QString ETConfigNetwork::proxyChoice() const
{
    std::scoped_lock lock(m_mutex);
    return m_proxyChoice;
}

QString ETConfigNetwork::proxyLogin() const
{
    std::scoped_lock lock(m_mutex);
    return m_proxyLogin;
}

QString ETConfigNetwork::proxyPassword() const
{
    std::scoped_lock lock(m_mutex);
    return m_proxyPassword;
}

bool ETConfigNetwork::useProxyAuth() const
{
    std::scoped_lock lock(m_mutex);
    return m_useProxyAuth;
}

void ETConfigNetwork::setUseProxyAuth(bool on)
{
    std::scoped_lock lock(m_mutex);
    m_useProxyAuth = on;
}

int ETConfigNetwork::proxyAuthMode() const
{
    std::scoped_lock lock(m_mutex);
    return m_proxyAuthMode;
}

void ETConfigNetwork::setProxyAuthMode(int mode)
{
    std::scoped_lock lock(m_mutex);
    m_proxyAuthMode = mode;
}

// useProxyAuth() returns just the switch; this needs all four conditions. With choice "my", the
// switch on and a login but an empty password the result is false, and proxyFor() sets neither
// user nor password.
bool ETConfigNetwork::useProxyAuthentication() const
{
    std::scoped_lock lock(m_mutex);
    return m_proxyChoice == ChoiceOwn && m_useProxyAuth && !m_proxyLogin.isEmpty() && !m_proxyPassword.isEmpty();
}

// Takes effect in the running program at once, but reaches the store only with save(). The inner
// block ends the lock before applyProxy(), because proxyFor() reads through getters that lock
// m_mutex again. The setters for host, port, login and password keep the same order.
void ETConfigNetwork::setProxyChoice(const QString& choice)
{
    {
        std::scoped_lock lock(m_mutex);
        m_proxyChoice = choice;
    }
    applyProxy();
}

void ETConfigNetwork::setProxyHost(const QString& host)
{
    {
        std::scoped_lock lock(m_mutex);
        m_proxyHost = host;
    }
    applyProxy();
}

void ETConfigNetwork::setProxyPort(const QString& port)
{
    {
        std::scoped_lock lock(m_mutex);
        m_proxyPort = port;
    }
    applyProxy();
}

void ETConfigNetwork::setProxyLogin(const QString& login)
{
    {
        std::scoped_lock lock(m_mutex);
        m_proxyLogin = login;
    }
    applyProxy();
}

void ETConfigNetwork::setProxyPassword(const QString& password)
{
    {
        std::scoped_lock lock(m_mutex);
        m_proxyPassword = password;
        // An empty text does not clear the mark, so proxyPasswordNotRead() keeps its answer until
        // a password is really given or load() runs again.
        if (!password.isEmpty())
            m_passwordNotRead = false;
    }
    applyProxy();
}

bool ETConfigNetwork::proxyPasswordNotRead() const
{
    std::scoped_lock lock(m_mutex);
    return m_passwordNotRead;
}

bool ETConfigNetwork::proxyPasswordForThisRunOnly() const
{
    return !proxyPassword().isEmpty() && ETSecretStore::instance()->isKeptForThisRunOnly(secretName());
}

// The URL matters only for the system choice, where the platform decides; an own proxy is the same
// for all URLs. Each getter locks for itself, so no lock is held while the platform is asked.
QNetworkProxy ETConfigNetwork::proxyFor(const QUrl& url) const
{
    const QString choice = proxyChoice();
    if (choice == ChoiceNone)
        return QNetworkProxy(QNetworkProxy::NoProxy);
    if (choice == ChoiceSystem)
        return ETPlatformIndependent::instance()->systemProxy(url);

    const QString host = proxyHost();
    // A proxy without a host cannot be reached: go direct.
    if (host.trimmed().isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    QNetworkProxy proxy(QNetworkProxy::HttpProxy);
    proxy.setHostName(host);
    // A port that is not a number gives 0; larger numbers are cut to 16 bits.
    proxy.setPort(static_cast<quint16>(static_cast<unsigned int>(textToInt(proxyPort()))));
    if (useProxyAuthentication()) {
        proxy.setUser(proxyLogin());
        proxy.setPassword(proxyPassword());
    }
    return proxy;
}

// Gives "host:port" without any login data, or an empty string when no particular proxy applies.
// An own proxy with host "proxy" and an empty port gives "proxy:8080".
QString ETConfigNetwork::proxyAddressFor(const QUrl& url) const
{
    const QNetworkProxy proxy = proxyFor(url);
    if (proxy.type() == QNetworkProxy::NoProxy || proxy.type() == QNetworkProxy::DefaultProxy
        || proxy.hostName().isEmpty())
        return QString();
    return QStringLiteral("%1:%2").arg(proxy.hostName()).arg(proxy.port());
}

// The manager holds one proxy for all its requests, so the system is asked with a bare http URL
// instead of a real target. That answer stays in use until the next call.
void ETConfigNetwork::applyProxy()
{
    m_manager->setProxy(proxyFor(QUrl(QStringLiteral("http://"))));
}

QString ETConfigNetwork::serverURL() const
{
    std::scoped_lock lock(m_mutex);
    return m_serverURL;
}

QString ETConfigNetwork::serverDTD() const
{
    std::scoped_lock lock(m_mutex);
    return m_serverDTD;
}

void ETConfigNetwork::setServerURL(const QString& url)
{
    const QString value = withScheme(url, QStringLiteral("https://"));
    {
        std::scoped_lock lock(m_mutex);
        m_serverURL = value;
    }
    openSettings();
    setValue(KeyServerURL, value);
    closeSettings();
}

void ETConfigNetwork::setServerDTD(const QString& url)
{
    const QString value = withScheme(url, QStringLiteral("http://"));
    {
        std::scoped_lock lock(m_mutex);
        m_serverDTD = value;
    }
    openSettings();
    setValue(KeyServerDTD, value);
    closeSettings();
}

QString ETConfigNetwork::withScheme(const QString& url, const QString& scheme)
{
    const int separator = url.indexOf(QLatin1String("://"));
    if (separator < 0)
        return scheme + url;
    return scheme + url.mid(separator + 3);
}
