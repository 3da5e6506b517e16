// The login of a service account for this run: the user name as typed and
// the password. This form holds the password as typed, in memory only (the
// settings keep the user name, the secret store the password); a service
// that must not hold it in the clear overrides how it is kept.
#pragma once

#include <QString>

class ETOnlineCredentials
{
public:
    virtual ~ETOnlineCredentials();

    QString userName;

    // The clear password.
    virtual QString password() const;
    virtual void setPassword(const QString& clear);

protected:
    QString m_password;
};
