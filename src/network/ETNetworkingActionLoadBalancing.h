#pragma once

#include "ETNetworkingAction.h"

#include <QStringList>

// Chooses the order server before a session is opened: asks the servers of
// "xtci_servers.xml" (then the lab's two built-in servers) in turn with
// "xtci2_request"; the first that answers names the controller and DTD
// addresses the client uses from then on ("ServerURL", "ServerDTD") and may
// send a new server list, kept in the writable resource folder. Every
// server is asked over https with the certificate checked. A reply that
// names a host outside the lab's hosts counts as that server failing. A
// proxy that cannot be reached (3005) ends the search at once; when every
// server failed the reply has the code 5000.
class ETNetworkingActionLoadBalancing : public ETNetworkingAction
{
    Q_OBJECT

public:
    explicit ETNetworkingActionLoadBalancing(int keyAccount);

    // The controller address of the server with that index (0 first), and
    // as a side effect the DTD address of that server in the network
    // preferences; empty when there is no such server.
    static QString serverUrl(int index);
    // The hosts a server address may name: the built-in servers', those of
    // the shipped server list, the server option's and every host in the
    // lab's service domain.
    static bool isLabAddress(const QString& address);
    // The two built-in servers' host names (with a port where configured).
    static QStringList builtInHosts();

protected:
    ETNetworkingResult send() override;
    void handleResult(ETNetworkingResult& result) override;

private:
    // Whether the reply names lab hosts only.
    static bool namesLabHostsOnly(const ETNetworkingResult& result);
};
