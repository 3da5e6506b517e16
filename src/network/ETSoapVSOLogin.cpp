/*
 * Builds a SOAP login request as text, posts it through the shared ETNetworking client and
 * searches the XML answer for a ticket. login() drives the rest: it resets the state, asks
 * endpoint() for the address, posts envelope() and passes the reply to findTicket(). Ticket and
 * failure code are written side by side, so that after a call either the one is filled or the
 * other is not 0. The settings are read anew at each use.
 */
#include "ETSoapVSOLogin.h"

#include "ETApplicationConfig.h"
#include "ETLogInfo.h"
#include "ETNetworking.h"
#include "ETXMLBuilder.h"

#include <QDomDocument>
#include <QDomElement>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

namespace {

QString soapVsoSetting(const QString& attribute)
{
    // Trimmed, so that a setting of blanks counts as empty in the callers' tests.
    return ETApplicationConfig::instance()->getAttribute(QStringLiteral("partnerlogin"), attribute).trimmed();
}

} // namespace

ETSoapVSOLogin* ETSoapVSOLogin::instance()
{
    static ETSoapVSOLogin* login = new ETSoapVSOLogin;
    return login;
}

QString ETSoapVSOLogin::mailDomain()
{
    const QString domain = soapVsoSetting(QStringLiteral("maildomain"));
    // An empty setting stays empty instead of becoming a lone "@"; "abc" gives "@abc".
    if (domain.isEmpty() || domain.startsWith(QLatin1Char('@')))
        return domain;
    return QLatin1Char('@') + domain;
}

QString ETSoapVSOLogin::envelope(const QString& user, const QString& password)
{
    // Both values go in with one arg() call, so a "%1" typed in a password stays as it is.
    const QString field = QStringLiteral(
        "<%1 xmlns:xsi=\"http://www.w3.org/1999/XMLSchema-instance\" xsi:type=\"xsd:string\">%2</%1>");
    // The service takes the domain without the "@" that mailDomain() puts in front.
    QString domain = mailDomain();
    if (domain.startsWith(QLatin1Char('@')))
        domain.remove(0, 1);
    return QStringLiteral("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                          "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\" "
                          "xmlns:xsd=\"http://www.w3.org/1999/XMLSchema\">"
                          "<SOAP-ENV:Body xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                          "<ClientLogin2 xmlns=\"urn:vsoclient\"><ClientLogin2Request>")
        + field.arg(QStringLiteral("clientid"), ETXMLBuilder::escape(soapVsoSetting(QStringLiteral("clientid"))))
        + field.arg(QStringLiteral("usr"), ETXMLBuilder::escape(user))
        + field.arg(QStringLiteral("domn"), ETXMLBuilder::escape(domain))
        + field.arg(QStringLiteral("pwd"), ETXMLBuilder::escape(password))
        + QStringLiteral("</ClientLogin2Request></ClientLogin2></SOAP-ENV:Body></SOAP-ENV:Envelope>");
}

QString ETSoapVSOLogin::findTicket(const QDomNode& node)
{
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!child.isElement())
            continue;
        const QDomElement element = child.toElement();
        // An empty TID ends the loop at its own level; the level above then goes on with its next
        // child.
        if (element.tagName() == QLatin1String("TID"))
            return element.text();
        const QString found = findTicket(child);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QString ETSoapVSOLogin::endpoint()
{
    const QString host = soapVsoSetting(QStringLiteral("host"));
    if (host.isEmpty())
        return QString();
    // Parsed as a URL so that parts beyond host and port show up: "host:8443" passes, while
    // "host/x" has a path and "me@host" a user, and both give an empty address.
    const QUrl url(QStringLiteral("https://") + host, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.path().isEmpty() || !url.userInfo().isEmpty()
        || url.hasQuery() || url.hasFragment())
        return QString();
    QUrl address = url;
    address.setPath(QStringLiteral("/vsoclient"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("SOAPAction"), QStringLiteral("urn:vsoclient#ClientLogin2"));
    address.setQuery(query);
    // Fully encoded, the "#" in the item's value becomes %23 and does not start a fragment.
    return address.toString(QUrl::FullyEncoded);
}

bool ETSoapVSOLogin::login(const QString& user, const QString& password)
{
    // Cleared before anything can fail, so a failed login does not leave the previous ticket
    // readable.
    m_ticket.clear();
    m_failureCode = WrongLogin;
    const QString address = endpoint();
    if (address.isEmpty()) {
        logInfo(QStringLiteral("ClientLogin2 not sent: no service address"));
        return false;
    }
    ETNetworking* client = ETNetworking::instance();
    // The envelope holds the password and the reply the ticket. The client is shared, so the flag
    // is set for this one post and reset before any return.
    client->m_quietBodies = true;
    std::unique_ptr<QDomDocument> reply(client->postRequest(envelope(user, password), address));
    client->m_quietBodies = false;
    // No answer is no refusal of the login: the transfer's error says what
    // kept the service out of reach.
    if (!reply) {
        const int transfer = client->error().code();
        // No reply with a transfer code of 0 must still read as a failure.
        m_failureCode = transfer != 0 ? transfer : WrongLogin;
    }
    const QString found = reply ? findTicket(*reply) : QString();
    logInfo(QStringLiteral("ClientLogin2 sent, result %1").arg(found.isEmpty() ? QStringLiteral("failed")
                                                                            : QStringLiteral("ok")));
    if (found.isEmpty())
        return false;
    m_ticket = found;
    m_failureCode = 0;
    return true;
}
