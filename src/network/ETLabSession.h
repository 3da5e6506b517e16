#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <mutex>

class ETKeyAccountManager;

// The state of one conversation with the lab's order server: the session
// id ("ocsid") of every key account that opened a session in it, the login
// state, the remote session id of the last session reply, and the order id
// and order text the lab answered when it finished an order. The order
// wizard makes one for its run and hands it to every request of the run;
// any other conversation (the price update, the partner list) has one of
// its own, so that no run starts with the ids of an earlier one.
//
// Which key accounts are listed and which are the master and the generic
// master is the key accounts' own matter: the session takes them from the
// key-account manager as it starts (a partner is chosen before a run, never
// during one) and asks it nothing later. Only listed key accounts keep a
// login state and order ids; the master and the generic master may hold a
// session id without being listed.
//
// Written by the requests on the GUI thread and by the order run on its
// own thread: every access goes through one mutex. Session ids never reach
// the log.
class ETLabSession
{
public:
    enum SessionState { NoSession = 0, SessionReceived = 1, LoggedIn = 2 };

    // The accounts of the given manager, by default the program's one.
    explicit ETLabSession(const ETKeyAccountManager* accounts = nullptr);
    ~ETLabSession();

    ETLabSession(const ETLabSession&) = delete;
    ETLabSession& operator=(const ETLabSession&) = delete;

    // Storing an id opens the key account's session (state 1).
    void setSessionID(int number, const QString& id);
    // The key account's session id; for a number that is not listed, the
    // master's or the generic master's when it is one of those; empty (with
    // one warning until the next session) otherwise.
    QString sessionID(int number) const;
    // Whether the key account holds a session id (the master's or generic
    // master's for those); asked without a warning.
    bool hasSession(int number) const;
    // Empties the key account's session id and login state (and the
    // master's or generic master's id when it is one of those).
    void clearSession(int number);
    // Forgets every session and the remote session id; order ids stay.
    void clearSessions();
    // 0 without a session (and for a number that is not listed).
    int sessionState(int number) const;
    void setLoggedIn(int number);
    // The listed key accounts holding a session id, in list order.
    QList<int> keyAccountsWithSession() const;
    // The second session id of the last session reply, which the login
    // carries; empty when none.
    QString remoteSessionId() const;
    void setRemoteSessionId(const QString& id);

    // The order the lab finished for a listed key account; nothing is kept
    // for a number that is not listed.
    void setOrderID(int number, const QString& id);
    QString orderID(int number) const;
    void setOrderText(int number, const QByteArray& text);
    QByteArray orderText(int number) const;
    // The non-empty order ids, in list order.
    QStringList orderIDs() const;
    // The non-empty order ids by key account.
    QMap<int, QString> orderIDsByKeyAccount() const;
    void clearOrderIDs();

    // The document with the key account's session id in its empty "ocsid"
    // ("<ocsid></ocsid>"), escaped as the document's other texts are.
    QString withSessionId(const QString& document, int keyAccount) const;

private:
    struct Entry
    {
        QString sessionID;
        int state = NoSession;
        QString orderID;
        QByteArray orderText;
    };

    // What the key-account manager said as the session started.
    struct Accounts
    {
        QList<int> listed;
        int master = 0;
        int genericMaster = 0;
        bool isListed(int number) const { return listed.contains(number); }
        bool isMaster(int number) const { return number != 0 && number == master; }
        bool isGenericMaster(int number) const { return number != 0 && number == genericMaster; }
    };
    static Accounts accountsOf(const ETKeyAccountManager* manager);
    // Warns once that the key account has no session, until it gets one;
    // called with the lock held.
    void warnNoSession(int number) const;

    const Accounts m_known;
    mutable std::mutex m_mutex;
    QMap<int, Entry> m_entries;
    QString m_masterSessionID;
    QString m_genericMasterSessionID;
    QString m_remoteSessionID;
    // The key accounts told to have no session since they last got one.
    mutable QSet<int> m_reportedNoSession;
};
