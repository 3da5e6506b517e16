#pragma once

#include "ETNetworkingAction.h"

#include <QFileInfo>

// Downloads one of the lab's lists (price list, ordering details, partner
// list) into a file of the writable resource folder. The list is the
// reply's content, stamped with the server's time ("timestamp"). The code
// 533 says the list is unchanged: the file present only gets the new time
// stamp (the previous one kept as "<name>~"), and for the price list the key
// account's price-list time follows. The ordering details are read again
// after either answer. A list that cannot be written raises 2000.
class ETNetworkingActionListRequest : public ETNetworkingAction
{
    Q_OBJECT

public:
    ETNetworkingActionListRequest(int keyAccount, const QString& requestName, const QString& document,
                                  const QFileInfo& targetFile, const QString& progressText);

    QFileInfo targetFile() const { return m_targetFile; }
    bool isPriceListRequest() const;
    bool isOrderingDetailsRequest() const;

    // The lab's code of an unchanged list.
    static constexpr int Unchanged = 533;

protected:
    void handleResult(ETNetworkingResult& result) override;

private:
    QFileInfo m_targetFile;
};
