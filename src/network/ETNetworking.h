#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class ETNetworkingCurl;

// The lab-protocol client. Requests go through its transport, which answers
// a request name for a key account with the reply body; until the lab's
// protocol is wired in, no transport is installed and every request fails
// with "no connection".
class ETNetworking : public QObject
{
    Q_OBJECT

public:
    // Error code of a request that found no server: the transfer layer's
    // code, 3000 + libcurl's "could not connect" (7), which the user is told
    // as a connection failure to try again (not as a program error).
    static constexpr int NoConnection = 3007;

    // Answers a request: 0 and the reply, or an error code.
    using Transport = std::function<int(const QString& requestName, int keyAccount, QByteArray* reply)>;
    // The same, also given the request's document (empty for requests that
    // carry none); when installed it answers before the plain transport.
    using DocumentTransport =
        std::function<int(const QString& requestName, int keyAccount, const QString& document, QByteArray* reply)>;

    static ETNetworking* instance();

    void setTransport(Transport transport);
    void setDocumentTransport(DocumentTransport transport);
    int sendRequest(const QString& requestName, int keyAccount, QByteArray* reply);
    int sendRequest(const QString& requestName, int keyAccount, const QString& document, QByteArray* reply);

    // A new transfer connection for the address, owned by the caller.
    ETNetworkingCurl* createCurlConnection(const QString& url);

private:
    ETNetworking() = default;

    Transport m_transport;
    DocumentTransport m_documentTransport;
};
