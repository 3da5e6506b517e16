#pragma once

#include "ETNetworkingAction.h"

#include <QDir>

// Declares an order handed in on a CD: the lab answers with the order
// description, which is written as "order.txt" into the order's folder;
// its customer and order numbers make the order key (customer number
// without its first two characters, "_", order number), and the order
// number is kept in the action's lab session. The key stays empty when the file
// cannot be written or either number is missing.
class ETNetworkingActionSendCDOrderDeclaration : public ETNetworkingAction
{
    Q_OBJECT

public:
    ETNetworkingActionSendCDOrderDeclaration(const QDir& orderDir, int keyAccount, const QString& requestName,
                                             const QString& document, const QString& progressText);

    QString orderKey() const { return m_orderKey; }

    // The value of the first line that starts with the key: the rest after
    // the key and one separator, trimmed and its inner white space
    // collapsed; empty when no line starts with the key.
    static QString valueOf(const QString& text, const QString& key);

protected:
    void handleResult(ETNetworkingResult& result) override;

private:
    QDir m_orderDir;
    QString m_orderKey;
};
