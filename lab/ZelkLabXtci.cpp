#include "ZelkLabXtci.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace ZelkLabXtci {

namespace {

QByteArray escaped(const QByteArray& text)
{
    return QString::fromUtf8(text).toHtmlEscaped().toUtf8();
}

QByteArray serverEntries(const QList<QPair<QByteArray, QByteArray>>& servers)
{
    QByteArray entries;
    for (const auto& server : servers)
        entries += "<server><url>" + escaped(server.first) + "</url><dtd_url>" + escaped(server.second)
            + "</dtd_url></server>";
    return entries;
}

} // namespace

ZelkHttpServer::Reply reply(const QByteArray& root, int errorCode, const QByteArray& content,
                            const QByteArray& timestamp)
{
    QByteArray name = root;
    if (name.endsWith("_request"))
        name.chop(int(qstrlen("_request")));
    name += "_response";
    ZelkHttpServer::Reply answer;
    answer.contentType = "text/xml";
    const QByteArray stamp = timestamp.isEmpty() ? QByteArray() : " server_timestamp=\"" + timestamp + "\"";
    answer.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + name + stamp + ">\n <head>\n  <errorcode>"
        + QByteArray::number(errorCode) + "</errorcode>\n  <errortext>" + (errorCode == 0 ? "OK" : "error")
        + "</errortext>\n </head>\n <content>" + content + "</content>\n</" + name + ">\n";
    return answer;
}

ZelkHttpServer::Reply serverChoice(const QByteArray& url, const QByteArray& dtdUrl,
                                   const QList<QPair<QByteArray, QByteArray>>& servers)
{
    QByteArray content = "<url>" + escaped(url) + "</url><dtd_url>" + escaped(dtdUrl) + "</dtd_url>";
    if (!servers.isEmpty())
        content += "<xtci_servers>" + serverEntries(servers) + "</xtci_servers>";
    return reply("xtci2_request", 0, content, QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1());
}

QByteArray serverList(const QList<QPair<QByteArray, QByteArray>>& servers)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xtci_servers>" + serverEntries(servers) + "</xtci_servers>\n";
}

ZelkHttpServer::Reply session(const QByteArray& ocsid, const QByteArray& remoteId,
                              const QList<SubSession>& subSessions)
{
    QByteArray content = "<ocsid>" + escaped(ocsid) + "</ocsid>";
    if (!remoteId.isNull())
        content += "<remote_session_id>" + escaped(remoteId) + "</remote_session_id>";
    if (!subSessions.isEmpty()) {
        content += "<sub_sessions>";
        for (const SubSession& sub : subSessions) {
            content += "<sub_session";
            if (!sub.id.isNull())
                content += " sub_session_id=\"" + escaped(sub.id) + "\"";
            if (!sub.keyAccount.isNull())
                content += " keyacc_id=\"" + escaped(sub.keyAccount) + "\"";
            content += "/>";
        }
        content += "</sub_sessions>";
    }
    return reply("session_request", 0, content, QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1());
}

ZelkHttpServer::Reply version(bool deprecated, const QList<Update>& updates, int errorCode)
{
    QByteArray content = QByteArray("<client deprecated=\"") + (deprecated ? "yes" : "no") + "\"/>";
    for (const Update& update : updates)
        content += "<update version=\"" + escaped(update.version) + "\" link=\"" + escaped(update.link) + "\">"
            + escaped(update.text) + "</update>";
    return reply("version_request", errorCode, content, QByteArray());
}

ZelkHttpServer::Reply cdDeclaration(const QByteArray& orderText)
{
    return reply("cdorderdeclaration_request", 0, "<ordertxt>" + orderText.toBase64() + "</ordertxt>", QByteArray());
}

ZelkHttpServer::Reply list(const QByteArray& root, const QByteArray& children, const QByteArray& timestamp)
{
    return reply(root, 0, children, timestamp);
}

ZelkHttpServer::Reply unchanged(const QByteArray& root, const QByteArray& timestamp)
{
    return reply(root, 533, QByteArray(), timestamp);
}

ZelkHttpServer::Reply quiet(const QByteArray& root)
{
    const QByteArray now = QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1();
    if (root == "pricelist_request" || root == "orderingdetails_request")
        return unchanged(root, now);
    return reply(root, 0, QByteArray(), now);
}

void makeFailing(ZelkHttpServer& server)
{
    server.setXtciFallback([](const QByteArray&) { return ZelkHttpServer::Reply::resetUnanswered(); });
}

std::function<ZelkHttpServer::Reply(const QByteArray& root)> demo(const QString& resourceFolder)
{
    QByteArray details;
    QFile file(QDir(resourceFolder).filePath(QStringLiteral("orderingdetails4100.xml")));
    if (file.open(QIODevice::ReadOnly)) {
        details = file.readAll();
        // The list's children: what lies inside its root element.
        const qsizetype start = details.indexOf("<orderingdetails");
        const qsizetype open = start < 0 ? -1 : details.indexOf('>', start);
        const qsizetype close = details.lastIndexOf("</orderingdetails>");
        details = open < 0 || close < open ? QByteArray() : details.mid(open + 1, close - open - 1);
    }
    return [details](const QByteArray& root) {
        const QByteArray now = QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1();
        if (root == "session_request")
            return session("demo-session");
        if (root == "orderingdetails_request" && !details.isEmpty())
            return list(root, details, now);
        return quiet(root);
    };
}

} // namespace ZelkLabXtci
