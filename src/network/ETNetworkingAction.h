#pragma once

#include "ETNetworkingError.h"

#include <QObject>
#include <QString>

// One step of a conversation with the lab's servers: a named request with a
// progress text. run() sends it through the lab-protocol client and reads
// the reply.
class ETNetworkingAction : public QObject
{
    Q_OBJECT

public:
    ETNetworkingAction(const QString& requestName, const QString& progressText, int keyAccount);
    ~ETNetworkingAction() override;

    QString requestName() const { return m_requestName; }
    QString progressText() const { return m_progressText; }
    int keyAccount() const { return m_keyAccount; }
    ETNetworkingError error() const { return m_error; }
    // The request document sent to the server; empty for a bare request.
    QString document() const { return m_document; }
    void setDocument(const QString& document) { m_document = document; }

    // Sends the request; true when it succeeded and its reply was read.
    virtual bool run();

protected:
    // Reads a successful reply; false when it cannot be used.
    virtual bool readReply(const QByteArray& reply);

    ETNetworkingError m_error;

private:
    QString m_requestName;
    QString m_progressText;
    int m_keyAccount;
    QString m_document;
};
