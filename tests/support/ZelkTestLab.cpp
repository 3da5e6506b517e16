/*
 * Sets up two local TLS servers and writes the configuration that leads the client to them.
 * start() runs in a fixed order: certificate, servers, configuration files, routes, current
 * server. The addresses all derive from host(), which asks a lab for its port, so they are used
 * only once both servers have started.
 */
#include "ZelkTestLab.h"

#include "ZelkLab.h"
#include "ZelkTest.h"

#include "ETConfigNetwork.h"

#include <QDir>
#include <QFile>

ZelkTestLab::ZelkTestLab() = default;
ZelkTestLab::~ZelkTestLab() = default;

bool ZelkTestLab::start(const QString& resourceFolder)
{
    QByteArray certificate;
    QByteArray key;
    if (!ZelkLab::makeTestCertificate(ZelkTest::makeTempDir(QStringLiteral("labtls")), &certificate, &key))
        return false;
    if (!m_first.startTls(certificate, key) || !m_second.startTls(certificate, key))
        return false;
    // Set before any address is handed out, so a request without a route of its own still gets an
    // answer.
    for (ZelkHttpServer* server : {&m_first, &m_second})
        server->setXtciFallback([](const QByteArray& root) { return ZelkLabXtci::quiet(root); });
    const QString ownConfig = QDir(resourceFolder).filePath(QStringLiteral("default.xml"));
    // An unreadable file gives empty content, which the search below turns into a failed start.
    QByteArray config = ZelkTest::readFile(QFile::exists(ownConfig)
                                               ? ownConfig
                                               : ZelkTest::sourceResourcesDir() + QStringLiteral("/default.xml"));
    // Before the root's end tag.
    const qsizetype end = config.lastIndexOf("</");
    if (end < 0)
        return false;
    // In "<a><b/></a>" the last "</" is at 7, so the element lands between "<b/>" and "</a>".
    config.insert(end, labServers() + '\n');
    if (!ZelkTest::writeFile(QDir(resourceFolder).filePath(QStringLiteral("default.xml")), config)
        || !ZelkTest::writeFile(QDir(resourceFolder).filePath(QStringLiteral("ca-bundle.crt")), certificate))
        return false;
    // Each lab names itself as the server to use.
    for (int index : {0, 1})
        lab(index).setXtciRoute("xtci2_request", ZelkLabXtci::serverChoice(controllerUrl(index).toUtf8(),
                                                                         "http://" + host(index).toUtf8() + "/xtci2.1/dtd"));
    makeCurrent(0);
    return true;
}

QByteArray ZelkTestLab::labServers()
{
    return "<labservers><server>" + host(0).toUtf8() + "</server><server>" + host(1).toUtf8()
        + "</server></labservers>";
}

QString ZelkTestLab::host(int index)
{
    return QStringLiteral("127.0.0.1:%1").arg(lab(index).port());
}

QString ZelkTestLab::controllerUrl(int index)
{
    return QStringLiteral("https://%1/xtci2.1/controller").arg(host(index));
}

// Uses the same controller and DTD addresses that start() puts into the lab's answer to
// "xtci2_request", so both ways of choosing a server agree.
void ZelkTestLab::makeCurrent(int index)
{
    ETConfigNetwork::instance()->setServerURL(controllerUrl(index));
    ETConfigNetwork::instance()->setServerDTD(QStringLiteral("http://%1/xtci2.1/dtd").arg(host(index)));
}

// The configured server and the files written by start() stay as they are, so a test can go on
// with the same labs.
void ZelkTestLab::clear()
{
    for (ZelkHttpServer* server : {&m_first, &m_second}) {
        server->clearRequests();
        server->clearFaults();
    }
}
