#pragma once

#include <QList>
#include <QString>

class QWidget;

// The error value of the network layer: a numeric code (0 means no error)
// and a detail text. Copied between threads by value. Codes below 3000 are
// the lab's own (and 2000, a list file that cannot be written); 3000 plus a
// transfer result or plus an HTTP status are transfer failures; 3500 plus the
// toolkit's network error code are the plain downloader's failures; 5000,
// 5001 and 5003 the client's own. An error raised from an HTTP status
// remembers that, so that a status of 500 and up is not shown with the text
// of the downloader's code of the same number.
class ETNetworkingError
{
public:
    explicit ETNetworkingError(int code = 0);

    int code() const { return m_code; }
    QString detail() const { return m_detail; }

    // The class 0 (no error) to 7 of the code: 1 unrecoverable, 2 program
    // error, 3 wrong data, 4 remote system, 5 no connection, 6 transient,
    // 7 program error in the order declaration.
    int errorClass() const;
    static int errorClassOf(int code);
    // Whether the code's class is not 0.
    bool isError() const { return errorClass() != 0; }
    // Whether the transfer itself failed: no connection to the server
    // (host, connection or TLS handshake) or a connection that broke or
    // timed out before the answer came. Nothing the lab said: a request that
    // failed so may be sent again once the server can be reached.
    bool isConnectionFailure() const;
    // The German message of the code, ending in " [code]".
    QString text() const;

    // "<qt>" + text + "</qt>".
    static QString toRichText(const QString& text);
    // The sentences on the proxy and firewall settings and on the system's
    // network settings that connection failures carry.
    static QString proxyHint();
    static QString networkHint();
    // The message of a code in the code table (detail not filled in), empty
    // for a code without an entry.
    static QString codeText(int code);
    static QList<int> tableCodes();

    // Shows the error in the requester that fits its class (class 4: retry
    // or cancel; classes 5 and 6 and code 0: change the network settings,
    // retry or cancel; otherwise a plain message) and answers whether the
    // user wants the request tried again. GUI thread only.
    bool askRetry(QWidget* parent) const;

    // Stores a code and its detail, replacing the previous ones.
    void raise(int code, const QString& detail);
    // Raises 3000 + status with an empty detail, marked as an HTTP status.
    void raiseHttpStatus(long status);
    bool isHttpStatus() const { return m_httpStatus; }
    // Code 0 and an empty detail.
    void clear();

private:
    int m_code;
    QString m_detail;
    bool m_httpStatus = false;
};
