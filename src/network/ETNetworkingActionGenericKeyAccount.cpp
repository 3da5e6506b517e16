#include "ETNetworkingActionGenericKeyAccount.h"

#include "ETPlatformIndependent.h"

#include <QSaveFile>

ETNetworkingActionGenericKeyAccount::ETNetworkingActionGenericKeyAccount(int keyAccount, const QString& document)
    : ETNetworkingAction(QStringLiteral("generickeyaccounts_request"), tr("Download der Liste der Partner..."),
                         keyAccount)
    , m_document(document)
{
}

QString ETNetworkingActionGenericKeyAccount::targetFile()
{
    return ETPlatformIndependent::instance()->resourcePath(QStringLiteral("generic_keyaccounts.xml"), true);
}

bool ETNetworkingActionGenericKeyAccount::readReply(const QByteArray& reply)
{
    // Written as a whole: a broken write never replaces the last good list.
    QSaveFile file(targetFile());
    if (!file.open(QIODevice::WriteOnly) || file.write(reply) != reply.size() || !file.commit()) {
        m_error.raise(WriteError, targetFile());
        return false;
    }
    return true;
}
