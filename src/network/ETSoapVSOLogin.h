#pragma once

#include <QDomNode>
#include <QObject>
#include <QString>

// The telecom partner's single sign-on: its customers log in with their
// partner account. login() posts a SOAP 1.1 "ClientLogin2" to the partner's
// identity service and keeps the ticket ("TID") of its answer, with which
// the lab session is then opened. The service's host, the program's client
// number and the partner's mail domain come from the edition's
// configuration ("partnerlogin" in "default.xml": "host", "clientid",
// "maildomain"); the service is reached over https only. User and password
// are escaped into the envelope; neither the envelope nor the ticket reach
// the log or the debug output.
class ETSoapVSOLogin : public QObject
{
    Q_OBJECT

public:
    static ETSoapVSOLogin* instance();

    // True when the service answered a ticket; it is then in ticket().
    bool login(const QString& user, const QString& password);
    // The ticket of the last successful login; empty otherwise.
    QString ticket() const { return m_ticket; }
    // Why the last login failed, as a lab error code: 2 (wrong login data)
    // when the service answered without a ticket; the transfer's error
    // (3000 and above: the service or the proxy out of reach, a time-out, a
    // proxy refusing its login) when no answer came; 0 after a success.
    int failureCode() const { return m_failureCode; }

    // The envelope as sent for the user and password.
    static QString envelope(const QString& user, const QString& password);
    // The first "TID" element of the reply, depth first; empty when none.
    static QString findTicket(const QDomNode& node);
    // The partner's mail domain, with its leading "@".
    static QString mailDomain();
    // The service's address with the query item "SOAPAction"; empty when
    // the configured host is missing or not a plain host[:port].
    static QString endpoint();

signals:
    void loginFinished(QString partnerUserId, QString timeout);
    void loginFailed(QString error, int errorCode);

private:
    // The lab's code for a wrong login or password.
    static constexpr int WrongLogin = 2;

    ETSoapVSOLogin() = default;

    QString m_ticket;
    int m_failureCode = 0;
};
