/*
 * Answers a user's special key by fetching the stored password and passing both to the service.
 */
#include "ETLocrKeyAccess.h"

#include "ETLocrAPI.h"
#include "ETSecretStore.h"

QString ETLocrKeyAccess::specialApiKey(const QString& user)
{
    if (user.isEmpty())
        return QString();
    const QString password = ETSecretStore::instance()->password(ETLocrAPI::passwordSecretName(user));
    if (password.isEmpty())
        return QString();
    return ETLocrAPI::instance()->getSpecialApiKey(user, password);
}

void ETLocrKeyAccess::install()
{
    // Static, so the installed pointer stays valid after this function returns.
    static ETLocrKeyAccess access;
    ETLocrAccess::install(&access);
}
