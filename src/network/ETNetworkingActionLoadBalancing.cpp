/*
 * Finds an order server that answers and records its addresses in the network preferences. send()
 * replaces the base version: it walks serverUrl() from index 0, checks each error-free answer with
 * namesLabHostsOnly() and returns the first that passes, which run() gives to handleResult(). A
 * reply may bring a new server list, so hosts are compared with the configuration and the shipped
 * list instead. serverUrl() and handleResult() both set the DTD address; the reply's value comes
 * last and stays.
 */
#include "ETNetworkingActionLoadBalancing.h"

#include "ETApplicationConfig.h"
#include "ETConfigNetwork.h"
#include "ETNetworking.h"
#include "ETNetworkingActionNoLoadBalancing.h"
#include "ETOrderXMLBuilder.h"
#include "ETPlatformIndependent.h"
#include "ETXMLFileReaders.h"

#include <QDebug>
#include <QDir>
#include <QDomElement>
#include <QUrl>

namespace {

constexpr int kLoadBalancingExhausted = 5000;
constexpr int kLoadBalancingProxyUnreachable = 3005;
// Put on an answer that arrived without error, so that the loop in send() moves on as after a
// failed request.
constexpr int kLoadBalancingForeignHost = 3899;

// Reduces an address to its lower-case host, so scheme, port and path play no part in a
// comparison: "LAB1:8443/x" becomes "lab1".
QString loadBalancingHost(const QString& address)
{
    QString full = address.trimmed();
    // QUrl reads a bare name as a path and finds no host in it, so a scheme is put in front.
    if (!full.contains(QLatin1String("://")))
        full.prepend(QLatin1String("https://"));
    return QUrl(full).host().toLower();
}

// The server elements of a list with a non-empty "url", in order.
QList<QDomElement> loadBalancingServers(const QDomElement& list)
{
    QList<QDomElement> servers;
    for (QDomElement server = list.firstChildElement(); !server.isNull(); server = server.nextSiblingElement()) {
        if (!server.firstChildElement(QStringLiteral("url")).text().isEmpty())
            servers.append(server);
    }
    return servers;
}

} // namespace

// The base class's name and document are mere fillers here, because send() builds its own request;
// requestXml() therefore does not show what was sent.
ETNetworkingActionLoadBalancing::ETNetworkingActionLoadBalancing(int keyAccount)
    : ETNetworkingAction(keyAccount, QStringLiteral("nothing"), QStringLiteral("nothing"), tr("Verbindungsaufbau..."))
{
}

QStringList ETNetworkingActionLoadBalancing::builtInHosts()
{
    ETApplicationConfig* config = ETApplicationConfig::instance();
    QStringList hosts;
    for (const QString& host : config->getChildTexts(QStringLiteral("labservers"))) {
        if (!host.trimmed().isEmpty())
            hosts << host.trimmed();
    }
    const QString domain = config->labDomain();
    // Configured hosts keep their places and the gaps are filled by number: with one configured
    // host the size is 1, so the added name starts with "lab2". The result has exactly two
    // entries, which serverUrl() relies on for index 0 and 1.
    while (hosts.size() < 2)
        hosts << QStringLiteral("lab%1.%2").arg(hosts.size() + 1).arg(domain);
    return hosts.mid(0, 2);
}

bool ETNetworkingActionLoadBalancing::isLabAddress(const QString& address)
{
    const QString host = loadBalancingHost(address);
    // Refused before the comparisons, since a configured entry without a host would otherwise
    // equal it.
    if (host.isEmpty())
        return false;
    const QString domain = ETApplicationConfig::instance()->labDomain().toLower();
    // The dot keeps out names that merely end in the same letters: for the domain "lab.x",
    // "a.lab.x" matches and "mylab.x" does not.
    if (!domain.isEmpty() && (host == domain || host.endsWith(QLatin1Char('.') + domain)))
        return true;
    for (const QString& builtIn : builtInHosts()) {
        if (loadBalancingHost(builtIn) == host)
            return true;
    }
    const QString option = ETApplicationConfig::instance()->server();
    if (!option.isEmpty()
        && loadBalancingHost(ETNetworkingActionNoLoadBalancing::serverAddress(option, QStringLiteral("controller")))
            == host)
        return true;
    // The list shipped with the program, not the copy a reply wrote.
    const QDir shipped(ETPlatformIndependent::instance()->resourceDir());
    const QString shippedList = shipped.filePath(QStringLiteral("xtci_servers.xml"));
    if (QFileInfo::exists(shippedList)) {
        for (const QDomElement& server : loadBalancingServers(readXmlFile(QFileInfo(shippedList)))) {
            if (loadBalancingHost(server.firstChildElement(QStringLiteral("url")).text()) == host)
                return true;
        }
    }
    return false;
}

QString ETNetworkingActionLoadBalancing::serverUrl(int index)
{
    const QString path = ETPlatformIndependent::instance()->resourcePath(QStringLiteral("xtci_servers.xml"), false);
    const QDomElement list = QFileInfo::exists(path) ? readXmlFile(QFileInfo(path)) : QDomElement();
    if (list.isNull()) {
        qWarning().noquote() << QStringLiteral("xtci_servers.xml not found, using default");
    } else {
        const QList<QDomElement> servers = loadBalancingServers(list);
        // The index counts servers with a url only. With two or more of them the built-in servers
        // are not reached, and the first index past the list gives an empty address, which ends
        // the search in send().
        if (index >= 0 && index < servers.size()) {
            const QDomElement server = servers.at(index);
            // Set before the server is asked, so during a search this preference follows the
            // server being tried.
            ETConfigNetwork::instance()->setServerDTD(server.firstChildElement(QStringLiteral("dtd_url")).text());
            return server.firstChildElement(QStringLiteral("url")).text();
        }
    }
    // The built-in servers stand behind the list: a list of one server
    // gives that server, then built-in server 2.
    if (index != 0 && index != 1)
        return QString();
    const QString host = builtInHosts().at(index);
    ETNetworking* client = ETNetworking::instance();
    ETConfigNetwork::instance()->setServerDTD(client->dtdURL(QStringLiteral("http://%1/xtci%p/dtd").arg(host)));
    return client->controllerURL(QStringLiteral("http://%1/xtci%p/controller").arg(host));
}

// Covers the addresses handleResult() will store: the controller address must be there, while a
// DTD address may be missing.
bool ETNetworkingActionLoadBalancing::namesLabHostsOnly(const ETNetworkingResult& result)
{
    const QDomNode content = result.content();
    const QString url = textElement(content, QStringLiteral("url"));
    const QString dtd = textElement(content, QStringLiteral("dtd_url"));
    if (url.isEmpty() || !isLabAddress(url) || (!dtd.isEmpty() && !isLabAddress(dtd)))
        return false;
    const QDomElement list = content.firstChildElement(QStringLiteral("xtci_servers"));
    // Listed servers are checked too, because the list is written to a file that later searches
    // read. A reply without a list gives a null element and the loop has no passes.
    for (const QDomElement& server : loadBalancingServers(list)) {
        const QString dtd = server.firstChildElement(QStringLiteral("dtd_url")).text();
        if (!isLabAddress(server.firstChildElement(QStringLiteral("url")).text()) || (!dtd.isEmpty() && !isLabAddress(dtd)))
            return false;
    }
    return true;
}

ETNetworkingResult ETNetworkingActionLoadBalancing::send()
{
    ETNetworking* client = ETNetworking::instance();
    // One document serves all servers. It gets no session id, as the base send() is not called.
    const QString document = ETOrderXMLBuilder().buildXtci2Request(client->protocolVersion());
    QString codes;
    // The loop has no bound of its own; it relies on serverUrl() returning an empty address past
    // the last server.
    for (int i = 0;; ++i) {
        const QString address = serverUrl(i);
        if (address.isEmpty())
            break;
        ETNetworkingResult result = client->sendRequest(
            QStringLiteral("xtci2_request"), document, ETConfigNetwork::withScheme(address, QStringLiteral("https://")));
        // Returned as it is, so the caller sees 3005 and not the code of an exhausted list.
        if (result.errorCode() == kLoadBalancingProxyUnreachable)
            return result;
        // A server that sends the client elsewhere than to the lab has
        // failed: the next one is asked.
        if (!result.hasError() && !namesLabHostsOnly(result)) {
            qWarning().noquote() << QStringLiteral("ETNetworkingActionLoadBalancing: server %1 named a host outside the lab")
                                        .arg(i);
            result.setErrorCode(kLoadBalancingForeignHost);
        }
        // Collects one bracket per server asked, such as "[3899][3899]", for the warning below;
        // the caller gets just the final code.
        codes += QStringLiteral("[%1]").arg(result.errorCode());
        if (!result.hasError())
            return result;
    }
    qWarning().noquote() << QStringLiteral("ETNetworkingActionLoadBalancing::sendRequest() server list exhausted errorCodes=")
            + codes;
    ETNetworkingResult exhausted;
    exhausted.setErrorCode(kLoadBalancingExhausted);
    return exhausted;
}

void ETNetworkingActionLoadBalancing::handleResult(ETNetworkingResult& result)
{
    const QDomNode content = result.content();
    const QString url = textElement(content, QStringLiteral("url"));
    const QString dtd = textElement(content, QStringLiteral("dtd_url"));
    // Without a list in the reply the file present stays as it is and serves the next search.
    if (!content.firstChildElement(QStringLiteral("xtci_servers")).isNull())
        result.writeContent(QFileInfo(QStringLiteral("xtci_servers.xml")), QStringLiteral("xtci_servers"));
    ETConfigNetwork* network = ETConfigNetwork::instance();
    // The address is not empty here, since send() turns down replies that lack one.
    network->setServerURL(url);
    network->setServerDTD(dtd);
}
