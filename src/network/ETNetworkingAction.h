#pragma once

#include "ETNetworkingResult.h"

#include <QDomNode>
#include <QObject>
#include <QString>

#include <memory>

class ETLabSession;

// One request of a conversation with the lab's order server: its name, its
// document, the progress text shown while it runs and the key account it is
// made for, and the handling of its reply. It belongs to one conversation
// with the lab (an ETLabSession, handed over by the factory that made it):
// the session id it carries and the ids its reply brings are that
// conversation's; an action handed none has a conversation of its own. run() sends it (when its
// precondition holds) and hands a reply without error to handleResult(); one
// subclass per request adds its own reply handling and, for a few, its own
// way of sending. A controller runs a list of actions and asks the user
// whether a failed one is tried again.
class ETNetworkingAction : public QObject
{
    Q_OBJECT

public:
    // Key account 0 stands for the master key account.
    ETNetworkingAction(int keyAccount, const QString& requestName, const QString& requestXml,
                       const QString& progressText);
    ~ETNetworkingAction() override;

    virtual QString progressText() const { return m_progressLabel; }
    QString requestName() const { return m_requestName; }
    // The document as it is sent: once sent, with the session id of the
    // first attempt filled in.
    QString requestXml() const { return m_requestXml; }
    int keyAccount() const { return m_keyAccount; }
    void setLabSession(std::shared_ptr<ETLabSession> session);
    ETLabSession& labSession();
    // Sent only when the key account's price list is older than the
    // ordering details' last change (or has no time).
    bool onlyIfOutdated() const { return m_onlyIfOutdated; }
    void setOnlyIfOutdated(bool onlyIfOutdated) { m_onlyIfOutdated = onlyIfOutdated; }

    // Runs the action once: an empty success when the precondition does
    // not hold, else the reply, handled when it has no error.
    ETNetworkingResult run();

    // The text of the node's first child element of that name; empty when
    // there is none.
    static QString textElement(const QDomNode& node, const QString& name);

protected:
    // Fills the key account's session id into the document's empty "ocsid"
    // and sends it to the configured server.
    virtual ETNetworkingResult send();
    // Reads a reply without error; may raise an error on it.
    virtual void handleResult(ETNetworkingResult& result);
    virtual bool precondition();

private:
    QString m_requestName;
    QString m_requestXml;
    QString m_progressLabel;
    int m_keyAccount = 0;
    bool m_onlyIfOutdated = false;
    std::shared_ptr<ETLabSession> m_session;
};
