#pragma once

#include "ETNetworkingAction.h"

// Downloads the list of retail partners ("generickeyaccounts_request") and
// writes the lab's reply unchanged to "generic_keyaccounts.xml" in the
// writable resource folder. A failed request leaves the previous file.
class ETNetworkingActionGenericKeyAccount : public ETNetworkingAction
{
    Q_OBJECT

public:
    ETNetworkingActionGenericKeyAccount(int keyAccount, const QString& document);

    QString document() const { return m_document; }
    // The file the list is written to.
    static QString targetFile();

    // Error code of a list that could not be written.
    static constexpr int WriteError = 2000;

protected:
    bool readReply(const QByteArray& reply) override;

private:
    QString m_document;
};
