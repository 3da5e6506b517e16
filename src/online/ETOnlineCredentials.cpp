/*
 * Keeps the password as one plain string, returned exactly as set.
 */
#include "ETOnlineCredentials.h"

ETOnlineCredentials::~ETOnlineCredentials() = default;

QString ETOnlineCredentials::password() const
{
    return m_password;
}

void ETOnlineCredentials::setPassword(const QString& clear)
{
    m_password = clear;
}
