#pragma once

#include "ETConfig.h"

#include <QNetworkProxy>
#include <QUrl>

#include <mutex>

class QNetworkAccessManager;

// The proxy settings and the lab's order server found last. Owns the
// program's network access manager and keeps its proxy in line with the
// settings. The proxy password is kept by the secret store, never in the
// settings store; a plain copy left there by an earlier version is moved
// into the secret store when the settings are read.
class ETConfigNetwork : public ETConfig
{
    Q_OBJECT

public:
    // The one object; the first call creates it with its network access
    // manager and reads the store.
    static ETConfigNetwork* instance();

    void load();
    // Writes the proxy settings; the server URL and DTD are written by their
    // setters only.
    void save();

    QNetworkAccessManager* networkAccessManager() const { return m_manager; }

    QString proxyHost() const;
    // The port text, "8080" when it is empty.
    QString proxyPort() const;
    // "no", "sys" (the system's proxy) or "my" (the user's own proxy).
    QString proxyChoice() const;
    QString proxyLogin() const;
    QString proxyPassword() const;
    bool useProxyAuth() const;
    void setUseProxyAuth(bool on);
    // 1 Basic, 2 Digest, 8 NTLM.
    int proxyAuthMode() const;
    void setProxyAuthMode(int mode);
    // True only for choice "my" with authentication on and both a login and
    // a password.
    bool useProxyAuthentication() const;
    // The password of the stored login could not be read: no keyring
    // answered (the user gives it again; the stored settings stay).
    bool proxyPasswordNotRead() const;
    // The password is kept in memory only: no keyring took it, and the next
    // start will not know it.
    bool proxyPasswordForThisRunOnly() const;

    // Member, then applyProxy(); not saved.
    void setProxyChoice(const QString& choice);
    void setProxyHost(const QString& host);
    void setProxyPort(const QString& port);
    void setProxyLogin(const QString& login);
    void setProxyPassword(const QString& password);

    // The proxy for a URL: none for "no", the system's for "sys", else the
    // user's own (none while its host is empty).
    QNetworkProxy proxyFor(const QUrl& url) const;
    // "host:port" of proxyFor, empty when there is no proxy.
    QString proxyAddressFor(const QUrl& url) const;
    // Gives the network access manager the proxy for "http://".
    void applyProxy();

    QString serverURL() const;
    QString serverDTD() const;
    // Stored at once, always with "https://".
    void setServerURL(const QString& url);
    // Stored at once, always with "http://".
    void setServerDTD(const QString& url);

    // The scheme followed by the text after the first "://" of the text, or
    // by the whole text when it has none.
    static QString withScheme(const QString& url, const QString& scheme);

private:
    ETConfigNetwork();

    QNetworkAccessManager* m_manager = nullptr;
    // The lab transport reads the proxy values on its own thread.
    mutable std::mutex m_mutex;
    QString m_proxyHost;
    QString m_proxyPort;
    QString m_proxyChoice = QStringLiteral("sys");
    QString m_proxyLogin;
    QString m_proxyPassword;
    bool m_useProxyAuth = false;
    int m_proxyAuthMode = 0;
    QString m_serverURL;
    QString m_serverDTD;
    // The password as the secret store has it, so that saving touches the
    // keyring only when it changed.
    QString m_storedPassword;
    bool m_passwordNotRead = false;
};
