#pragma once

#include "ETNetworkingActionListRequest.h"

// Downloads the list of retail partners ("generickeyaccounts_request") into
// "generic_keyaccounts.xml" of the writable resource folder. A failed
// request leaves the previous file.
class ETNetworkingActionGenericKeyAccount : public ETNetworkingActionListRequest
{
    Q_OBJECT

public:
    ETNetworkingActionGenericKeyAccount(int keyAccount, const QString& document);

    // The file the list is written to.
    static QString targetPath();

    // Error code of a list that could not be written.
    static constexpr int WriteError = 2000;
};
