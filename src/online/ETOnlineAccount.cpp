/*
 * Moves a login between three places: the settings group (user name), the secret store (password)
 * and the object in memory. load() fills that object, askLogin() overwrites it with what was
 * typed, save() writes it back, and logout() saves and then drops it. askLogin() uses the object
 * unchecked, so load() has to run first.
 */
#include "ETOnlineAccount.h"

#include "ETConfigGeneral.h"
#include "ETLoginDialog.h"
#include "ETOnlineService.h"
#include "ETRequesterAnswerSource.h"
#include "ETSecretStore.h"

#include <QDialog>
#include <QSettings>

#include <utility>

ETOnlineAccount::ETOnlineAccount(const QString& settingsGroup, SecretName secretName,
                                 MakeCredentials makeCredentials)
    : m_settingsGroup(settingsGroup)
    , m_secretName(secretName)
    , m_makeCredentials(std::move(makeCredentials))
{
}

ETOnlineAccount::~ETOnlineAccount() = default;

bool ETOnlineAccount::hasCredentials() const
{
    // A login under check has both fields filled, so the flag has to be asked as well.
    return !m_checking.load() && m_login && !m_login->userName.isEmpty() && !m_login->password().isEmpty();
}

void ETOnlineAccount::load()
{
    // An existing object is refilled, not replaced, so pointers handed out by credentials() stay
    // valid across a reload.
    if (!m_login)
        m_login = m_makeCredentials();
    ETConfigGeneral* general = ETConfigGeneral::instance();
    general->openSettings();
    QSettings* settings = general->settings();
    settings->beginGroup(m_settingsGroup);
    const QString user = settings->value(QStringLiteral("username"), QString()).toString();
    const QString scrambled = settings->value(QStringLiteral("password"), QString()).toString();
    const bool hadStored = settings->contains(QStringLiteral("password"));
    // An older store kept the scrambled password beside the name: it moves
    // into the secret store.
    if (hadStored)
        settings->remove(QStringLiteral("password"));
    settings->endGroup();
    general->closeSettings();
    ETSecretStore* store = ETSecretStore::instance();
    if (hadStored && !user.isEmpty() && !scrambled.isEmpty()) {
        const QString clear = ETOnlineService::decodeCredential(scrambled);
        if (!clear.isEmpty())
            store->setPassword(m_secretName(user), clear);
    }
    m_login->userName = user;
    // Without a user name there is no secret to look up, and a password held from before is
    // emptied.
    m_login->setPassword(user.isEmpty() ? QString() : store->password(m_secretName(user)));
}

void ETOnlineAccount::save() const
{
    if (!m_login)
        return;
    const QString userName = m_login->userName;
    const QString password = m_login->password();
    ETConfigGeneral* general = ETConfigGeneral::instance();
    general->openSettings();
    QSettings* settings = general->settings();
    settings->beginGroup(m_settingsGroup);
    // Read before it is overwritten: the old name is the only key to the old user's secret.
    const QString previous = settings->value(QStringLiteral("username"), QString()).toString();
    settings->setValue(QStringLiteral("username"), userName);
    settings->remove(QStringLiteral("password"));
    settings->endGroup();
    general->closeSettings();
    ETSecretStore* secrets = ETSecretStore::instance();
    // With "a" stored and "b" typed, a's secret goes and b's is written below; with "a" unchanged
    // and a password present, it is merely rewritten.
    if (!previous.isEmpty() && (previous != userName || password.isEmpty()))
        secrets->removePassword(m_secretName(previous));
    if (!userName.isEmpty()) {
        if (password.isEmpty())
            secrets->removePassword(m_secretName(userName));
        else
            secrets->setPassword(m_secretName(userName), password);
    }
}

void ETOnlineAccount::logout(bool clear)
{
    if (!m_login)
        return;
    if (clear) {
        m_login->userName.clear();
        m_login->setPassword(QString());
    }
    // Has to precede the reset, as save() does nothing without a login. After clear the name saved
    // is empty, which also removes the previous user's secret.
    save();
    m_login.reset();
}

bool ETOnlineAccount::askLogin(const QString& title, const QString& text, const QUrl& link)
{
    ETLoginDialog dialog(nullptr, title, text, link.isEmpty() ? QString() : QString::fromLatin1(link.toEncoded()));
    dialog.setUserName(m_login->userName);
    dialog.setPassword(m_login->password());
    dialog.setModal(true);
    // A dialog not accepted leaves the login as it was.
    if (ETRequesterAnswerSource::current()->execDialog(&dialog) != QDialog::Accepted)
        return false;
    m_login->userName = dialog.userName();
    m_login->setPassword(dialog.password());
    return true;
}
