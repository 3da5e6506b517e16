#pragma once

#include "ETCustomerAccess.h"
#include "ETNetworkingAction.h"

// A store search ("locationlist_request"): the stores of the reply replace
// the program's store list.
class ETNetworkingActionLocationList : public ETNetworkingAction
{
    Q_OBJECT

public:
    ETNetworkingActionLocationList(int keyAccount, const QString& document);

    // One store per child element of the content, in order: "loc_id" (0
    // when it is not a number), "name", "street", "zip", "city".
    static QList<ETCustomerAccess::Store> readStores(const QDomNode& content);

protected:
    void handleResult(ETNetworkingResult& result) override;
};
