#pragma once

#include "ETNetworkingAction.h"

// Opens the session of a key account ("session_request"): stores the
// server's session id ("ocsid") and remote session id in the action's lab
// session and takes the sub sessions the reply opens for further key
// accounts. A key account that already holds a session sends nothing.
class ETNetworkingActionSessionRequest : public ETNetworkingAction
{
    Q_OBJECT

public:
    ETNetworkingActionSessionRequest(int keyAccount, const QString& document);

    // For every "sub_session" below the node: a key account without a
    // session takes the sub session's id and is logged in at once; one
    // with a session keeps it. Entries without a numeric "keyacc_id" or
    // with an empty "sub_session_id" are skipped.
    static void takeSubSessions(ETLabSession& session, const QDomNode& content);

protected:
    ETNetworkingResult send() override;
    void handleResult(ETNetworkingResult& result) override;
};
