#pragma once

#include "ETNetworkingError.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QTemporaryFile;

// A plain web client for pages, pictures and packages outside the lab
// protocol: every call waits for its reply while the user interface keeps
// processing events, and gives up after a time-out. It has its own network
// access manager whose proxy is the network preferences' proxy for "http://"
// addresses. Only http and https addresses are fetched; any other scheme
// fails at once with QNetworkReply::ProtocolUnknownError. Certificates are
// verified, but for the local host when "-Y" asked not to (the demo lab).
class ETNetworkingQt : public QObject
{
    Q_OBJECT

public:
    // Told of the bytes received and the bytes expected (-1 when unknown).
    using Progress = std::function<void(qint64 received, qint64 total)>;

    explicit ETNetworkingQt(QObject* parent = nullptr);
    ~ETNetworkingQt() override;

    // Starts a GET and waits until its reply has finished or the time-out
    // aborted it; *error (when given) receives the reply's network error
    // code, 0 for none. The reply belongs to the caller.
    QNetworkReply* get(const QNetworkRequest& request, const Progress& progress, int* error, int timeoutSeconds);
    // get, then the whole body into *data (cleared first); true when the
    // error code is 0. With maxBytes not negative a longer body is not
    // taken: the transfer stops as soon as more has come or a longer one is
    // announced, *data stays empty, the error code is
    // QNetworkReply::UnknownContentError and *tooLarge (when given) is set.
    bool getData(const QNetworkRequest& request, QByteArray* data, const Progress& progress, int* error,
                 int timeoutSeconds, qint64 maxBytes = -1, bool* tooLarge = nullptr);
    // get, then the body as text split at line feeds; empty lines are
    // dropped, a carriage return before a line feed stays. A body longer
    // than maxBytes (when not negative) fails as in getData.
    QStringList getLines(const QNetworkRequest& request, const Progress& progress, int* error, int timeoutSeconds,
                         qint64 maxBytes = -1);
    // get, with the body written into a new temporary file of the private
    // work folder as it arrives; the file is flushed and handed to the
    // caller, who deletes it (and with it the file). Null when the file
    // could not be made.
    QTemporaryFile* downloadFile(const QNetworkRequest& request, const Progress& progress, int* error,
                                 int timeoutSeconds);

    QNetworkAccessManager* networkAccessManager() const { return m_manager; }

    // The error of a network error code: 3500 + the code, 0 for none.
    static ETNetworkingError networkingError(int code);
    // The message of that error.
    static QString errorText(int code);
    // Deletes the reply of the last get() when its caller has not.
    void discardReply();
    // Stops the request being waited for: the waiting call returns at once
    // with QNetworkReply::OperationCanceledError. Nothing when none waits.
    void abort();
    // The values of the request's raw headers, in the request's order.
    static QStringList rawHeaderValues(const QNetworkRequest& request);

private:
    QNetworkReply* start(const QNetworkRequest& request, const Progress& progress);
    void waitFor(QNetworkReply* reply, int timeoutSeconds);

    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
};
