#pragma once

#include "ETNetworkingAction.h"

#include <QList>
#include <QPair>

// Asks the lab whether a newer program version exists ("version_request").
class ETNetworkingActionCheckLatestVersion : public ETNetworkingAction
{
    Q_OBJECT

public:
    explicit ETNetworkingActionCheckLatestVersion(int keyAccount);

    // (download link, description) per offered update, in reply order.
    QList<QPair<QString, QString>> updates() const { return m_updates; }
    bool isUpdateNeeded() const { return m_updateNeeded; }
    QString offeredVersion() const { return m_offeredVersion; }

protected:
    bool readReply(const QByteArray& reply) override;

private:
    QList<QPair<QString, QString>> m_updates;
    bool m_updateNeeded = false;
    QString m_offeredVersion;
};
