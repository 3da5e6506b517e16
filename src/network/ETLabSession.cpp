/*
 * Keeps the session ids, login states and finished orders of one conversation, keyed by key
 * account number. The accounts are copied once in the constructor; after that each public method
 * takes m_mutex and works on the copy and the stored entries. A listed number has its own Entry,
 * while the master and generic master ids lie in separate members, so one number can be stored in
 * two places. Ids are put in by setSessionID(), read back through sessionID() and written into
 * request documents by withSessionId().
 */
#include "ETLabSession.h"

#include "ETGenericKeyAccountController.h"
#include "ETKeyAccountManager.h"
#include "ETLogInfo.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QTextStream>

namespace {

// Stands in for the id in log lines, so that a log tells whether an id was there without showing
// it.
QString labSessionSetOrNot(const QString& secret)
{
    return secret.isEmpty() ? QStringLiteral("not set") : QStringLiteral("set");
}

} // namespace

// Null selects the program's manager. m_known is const, so a later change in the manager does not
// reach a running session.
ETLabSession::ETLabSession(const ETKeyAccountManager* accounts)
    : m_known(accountsOf(accounts ? accounts : ETKeyAccountManager::instance()))
{
}

ETLabSession::Accounts ETLabSession::accountsOf(const ETKeyAccountManager* manager)
{
    // A number that serves two product lines is one key account of the
    // conversation.
    QList<int> listed;
    for (int number : manager->keyAccountNumbers()) {
        if (!listed.contains(number))
            listed << number;
    }
    // The numbers keep the manager's order, each at its first place: 7, 9, 7 becomes 7, 9.
    // keyAccountsWithSession() and orderIDs() answer in this order.
    return {listed, manager->masterKeyAccount(), ETGenericKeyAccountController::genericMasterNumber()};
}

ETLabSession::~ETLabSession() = default;

// The three roles are tested one after the other and not as alternatives: a master that is also
// listed gets the id in both places. The warning is left for a number with none of the roles.
void ETLabSession::setSessionID(int number, const QString& id)
{
    std::scoped_lock lock(m_mutex);
    // A session lost again later is told again.
    if (!id.isEmpty())
        m_reportedNoSession.remove(number);
    const bool isMaster = m_known.isMaster(number);
    const bool isGenericMaster = m_known.isGenericMaster(number);
    if (isMaster) {
        m_masterSessionID = id;
        qCDebug(zelkLog).noquote() << QStringLiteral("ETKeyAccountManager::setSessionID(%1, %2) as masterKeyaccount")
                                          .arg(labSessionSetOrNot(id))
                                          .arg(number);
    }
    if (isGenericMaster) {
        m_genericMasterSessionID = id;
        qCDebug(zelkLog).noquote() << QStringLiteral(
                                          "ETKeyAccountManager::setSessionID(%1, %2) as genericMasterKeyaccount")
                                          .arg(labSessionSetOrNot(id))
                                          .arg(number);
    }
    // The check comes before operator[], which would otherwise create an entry for an unknown
    // number.
    if (m_known.isListed(number)) {
        Entry& entry = m_entries[number];
        entry.sessionID = id;
        entry.state = SessionReceived;
    } else if (!isMaster && !isGenericMaster) {
        qWarning().noquote() << QStringLiteral("ETKeyAccountManager::setSessionID(%1, %2) There is no keyaccount data.")
                                    .arg(number)
                                    .arg(labSessionSetOrNot(id));
    }
}

// A listed number is answered from its own entry alone, even if it is also the master; the
// separate master ids serve unlisted numbers. Reading with value() yields an empty Entry for a
// missing key and inserts nothing.
QString ETLabSession::sessionID(int number) const
{
    std::scoped_lock lock(m_mutex);
    if (m_known.isListed(number)) {
        const QString id = m_entries.value(number).sessionID;
        if (id.isEmpty())
            warnNoSession(number);
        return id;
    }
    if (m_known.isMaster(number)) {
        qCDebug(zelkLog).noquote() << QStringLiteral("Using masterkeyaccount %1 SessionId %2")
                                          .arg(number)
                                          .arg(labSessionSetOrNot(m_masterSessionID));
        return m_masterSessionID;
    }
    if (m_known.isGenericMaster(number)) {
        qCDebug(zelkLog).noquote() << QStringLiteral("Using genericMasterKeyAcoountSessionId %1 SessionId %2")
                                          .arg(number)
                                          .arg(labSessionSetOrNot(m_genericMasterSessionID));
        return m_genericMasterSessionID;
    }
    warnNoSession(number);
    return QString();
}

void ETLabSession::warnNoSession(int number) const
{
    // Asked for again and again while a request list is built and sent:
    // the state is worth one line, not one per question.
    if (m_reportedNoSession.contains(number))
        return;
    // The set is mutable because const readers fill it. setSessionID() takes the number out again
    // when a non-empty id arrives.
    m_reportedNoSession.insert(number);
    qWarning("Warning: No valid Session for keyaccount %d", number);
}

bool ETLabSession::hasSession(int number) const
{
    // A question, not a request that needs the id: no warning, no debug
    // line (the wizard's end asks it of every key account).
    std::scoped_lock lock(m_mutex);
    if (m_known.isListed(number))
        return !m_entries.value(number).sessionID.isEmpty();
    if (m_known.isMaster(number))
        return !m_masterSessionID.isEmpty();
    if (m_known.isGenericMaster(number))
        return !m_genericMasterSessionID.isEmpty();
    return false;
}

// Clears wherever setSessionID() may have stored the id. The entry itself stays, since it also
// holds the order id and order text.
void ETLabSession::clearSession(int number)
{
    std::scoped_lock lock(m_mutex);
    if (m_known.isMaster(number))
        m_masterSessionID.clear();
    if (m_known.isGenericMaster(number))
        m_genericMasterSessionID.clear();
    const auto entry = m_entries.find(number);
    if (entry != m_entries.end()) {
        entry->sessionID.clear();
        entry->state = NoSession;
    }
}

void ETLabSession::clearSessions()
{
    std::scoped_lock lock(m_mutex);
    m_masterSessionID.clear();
    m_genericMasterSessionID.clear();
    m_remoteSessionID.clear();
    // The entries are emptied one by one because clearing the map would lose the finished orders.
    for (Entry& entry : m_entries) {
        entry.sessionID.clear();
        entry.state = NoSession;
    }
}

// A number without an entry gets a default Entry and so answers NoSession.
int ETLabSession::sessionState(int number) const
{
    std::scoped_lock lock(m_mutex);
    return m_entries.value(number).state;
}

// Changes the state alone and does not ask whether an id is stored.
void ETLabSession::setLoggedIn(int number)
{
    std::scoped_lock lock(m_mutex);
    if (m_known.isListed(number))
        m_entries[number].state = LoggedIn;
}

QList<int> ETLabSession::keyAccountsWithSession() const
{
    std::scoped_lock lock(m_mutex);
    QList<int> numbers;
    // Walks the list and not the map, as the map is sorted by number and would lose the manager's
    // order.
    for (int number : m_known.listed) {
        if (!m_entries.value(number).sessionID.isEmpty())
            numbers << number;
    }
    return numbers;
}

QString ETLabSession::remoteSessionId() const
{
    std::scoped_lock lock(m_mutex);
    return m_remoteSessionID;
}

void ETLabSession::setRemoteSessionId(const QString& id)
{
    std::scoped_lock lock(m_mutex);
    m_remoteSessionID = id;
}

void ETLabSession::setOrderID(int number, const QString& id)
{
    std::scoped_lock lock(m_mutex);
    if (m_known.isListed(number))
        m_entries[number].orderID = id;
}

QString ETLabSession::orderID(int number) const
{
    std::scoped_lock lock(m_mutex);
    return m_entries.value(number).orderID;
}

void ETLabSession::setOrderText(int number, const QByteArray& text)
{
    std::scoped_lock lock(m_mutex);
    if (m_known.isListed(number))
        m_entries[number].orderText = text;
}

QByteArray ETLabSession::orderText(int number) const
{
    std::scoped_lock lock(m_mutex);
    return m_entries.value(number).orderText;
}

QStringList ETLabSession::orderIDs() const
{
    std::scoped_lock lock(m_mutex);
    QStringList ids;
    for (int number : m_known.listed) {
        const QString id = m_entries.value(number).orderID;
        if (!id.isEmpty())
            ids << id;
    }
    return ids;
}

// Unlike orderIDs(), the result is sorted by key account number.
QMap<int, QString> ETLabSession::orderIDsByKeyAccount() const
{
    std::scoped_lock lock(m_mutex);
    QMap<int, QString> ids;
    for (auto entry = m_entries.cbegin(); entry != m_entries.cend(); ++entry) {
        if (!entry->orderID.isEmpty())
            ids.insert(entry.key(), entry->orderID);
    }
    return ids;
}

// The order texts stay.
void ETLabSession::clearOrderIDs()
{
    std::scoped_lock lock(m_mutex);
    for (Entry& entry : m_entries)
        entry.orderID.clear();
}

// Takes no lock itself: sessionID() locks m_mutex, which is not recursive, so holding it here
// would deadlock. A document without the empty element comes back unchanged.
QString ETLabSession::withSessionId(const QString& document, int keyAccount) const
{
    const QLatin1String placeholder("<ocsid></ocsid>");
    if (!document.contains(placeholder))
        return document;
    // Written by the toolkit as the builder writes every text element.
    QDomDocument text;
    QDomElement element = text.createElement(QStringLiteral("ocsid"));
    // A text node gets the XML escaping on saving: an id a&b is written as a&amp;b.
    element.appendChild(text.createTextNode(sessionID(keyAccount)));
    text.appendChild(element);
    QString filled;
    QTextStream stream(&filled);
    // Indent -1 adds no line breaks or spaces.
    element.save(stream, -1);
    stream.flush();
    QString out = document;
    // Replaces each occurrence of the empty element, not just the first.
    return out.replace(placeholder, filled.trimmed());
}
