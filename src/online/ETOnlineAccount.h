// The stored login of a service account with user name and password: the
// user name in the service's settings group, the password in the secret
// store under the service's name for the user (an old scrambled "password"
// beside the user name moves there when read), and the login of the run,
// which exists from reading the stored login until the logout. Each
// connector with such an account keeps one for the whole run.
#pragma once

#include "ETOnlineCredentials.h"

#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>

class ETOnlineAccount
{
public:
    using SecretName = QString (*)(const QString& user);
    using MakeCredentials = std::function<std::unique_ptr<ETOnlineCredentials>()>;

    ETOnlineAccount(const QString& settingsGroup, SecretName secretName, MakeCredentials makeCredentials);
    ~ETOnlineAccount();

    // The login of the run; null when no one is logged in.
    ETOnlineCredentials* credentials() const { return m_login.get(); }
    // Whether the login has a user name and a password, and is not being
    // checked by the service now.
    bool hasCredentials() const;
    // The service checks the login just typed (not logged in meanwhile).
    void setChecking(bool checking) { m_checking.store(checking); }
    // Reads the stored login into the login of the run (made when none
    // exists).
    void load();
    // Stores the login of the run, if any: the user name in the settings, the
    // password in the secret store. A previous user's password goes when the
    // user changed or the password was cleared; an empty password removes it.
    void save() const;
    // Stores the login (emptied first with clear) and forgets it.
    void logout(bool clear);
    // Shows the login dialog (title, text, the link it offers) filled with
    // the login of the run, which must exist; true when the user accepted,
    // the login then holds what was typed.
    bool askLogin(const QString& title, const QString& text, const QUrl& link);

private:
    const QString m_settingsGroup;
    const SecretName m_secretName;
    const MakeCredentials m_makeCredentials;
    std::unique_ptr<ETOnlineCredentials> m_login;
    // A search job on a worker reads whether a user is logged in.
    std::atomic<bool> m_checking{false};
};
