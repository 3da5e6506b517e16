// The locr login of this run: the user name as typed and the password, held
// only in its scrambled form; the clear password exists only in locals while
// a request is signed. One per process or none (not logged in).
#pragma once

#include "ETOnlineCredentials.h"

#include <QString>

class ETLocrCredentials : public ETOnlineCredentials
{
public:
    // The clear password.
    QString password() const override;
    // Keeps the scrambled form of the clear password.
    void setPassword(const QString& clear) override;
    // The scrambled form as held.
    QString encodedPassword() const { return m_password; }
    void setEncodedPassword(const QString& encoded) { m_password = encoded; }
};
