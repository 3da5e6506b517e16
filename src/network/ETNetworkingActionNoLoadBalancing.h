#pragma once

#include "ETNetworkingAction.h"

// The server choice when the user named the order server on the command
// line (-S): asks nobody and makes that server the one the client uses.
class ETNetworkingActionNoLoadBalancing : public ETNetworkingAction
{
    Q_OBJECT

public:
    explicit ETNetworkingActionNoLoadBalancing(int keyAccount);

    // A full address ("http://" or "https://") unchanged, else "http://" +
    // the name (in the lab's service domain when it has no dot) +
    // "/xtci%p/" + the kind ("controller" or "dtd"); "%p" becomes the
    // protocol version.
    static QString serverAddress(const QString& name, const QString& kind);

protected:
    ETNetworkingResult send() override;
};
