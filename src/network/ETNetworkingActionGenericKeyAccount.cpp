/*
 * Fixes the request name and the target file of one list download and leaves sending and writing
 * to the base class.
 */
#include "ETNetworkingActionGenericKeyAccount.h"

#include "ETPlatformIndependent.h"

ETNetworkingActionGenericKeyAccount::ETNetworkingActionGenericKeyAccount(int keyAccount, const QString& document)
    : ETNetworkingActionListRequest(keyAccount, QStringLiteral("generickeyaccounts_request"), document,
                                    QFileInfo(targetPath()), tr("Download der Liste der Partner..."))
{
}

// Static because the constructor calls it for a base class argument, before the object exists.
QString ETNetworkingActionGenericKeyAccount::targetPath()
{
    return ETPlatformIndependent::instance()->resourcePath(QStringLiteral("generic_keyaccounts.xml"), true);
}
