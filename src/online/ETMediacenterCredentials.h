// The media center login of this run: the user name and the password as
// typed. The password lives only in memory here (the settings keep the user
// name, the secret store the password). One per process or none (not logged
// in).
#pragma once

#include <QString>

class ETMediacenterCredentials
{
public:
    QString userName;

    // The clear password.
    QString password() const { return m_password; }
    void setPassword(const QString& clear) { m_password = clear; }

private:
    QString m_password;
};
