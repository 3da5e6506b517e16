/*
 * Encodes a password when it is set and decodes it on each read; an empty one is stored unencoded.
 */
#include "ETLocrCredentials.h"

#include "ETOnlineService.h"

QString ETLocrCredentials::password() const
{
    return ETOnlineService::decodeCredential(m_password);
}

void ETLocrCredentials::setPassword(const QString& clear)
{
    m_password = clear.isEmpty() ? QString() : ETOnlineService::encodeCredential(clear);
}
