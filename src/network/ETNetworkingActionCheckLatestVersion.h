#pragma once

#include "ETNetworkingAction.h"

#include <QList>
#include <QPair>

// Asks the lab whether a newer program version exists ("version_request").
// The installed version is outdated when the server calls it deprecated or
// names another version; the code 85 (up to date) is a success like 0.
class ETNetworkingActionCheckLatestVersion : public ETNetworkingAction
{
    Q_OBJECT

public:
    explicit ETNetworkingActionCheckLatestVersion(int keyAccount);

    // (download link, description) per offered update, in reply order.
    QList<QPair<QString, QString>> updates() const { return m_updates; }
    bool updateAvailable() const { return m_updateAvailable; }
    // The version the server named last; the program's own before.
    QString latestVersion() const { return m_latestVersion; }

protected:
    void handleResult(ETNetworkingResult& result) override;

private:
    QList<QPair<QString, QString>> m_updates;
    bool m_updateAvailable = false;
    QString m_latestVersion;
};
