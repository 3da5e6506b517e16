// The media center store of a test: the local lab's TLS twin with a new
// test certificate authority, answered by the lab's media center routes,
// and a resource folder that trusts the authority and names the store in
// its configuration (the media center switched on).
#pragma once

#include "ZelkHttpServer.h"
#include "ZelkLab.h"
#include "ZelkLabMediacenter.h"
#include "ZelkTest.h"

#include "ETApplicationConfig.h"
#include "ETPlatformIndependent.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <memory>

namespace MediacenterTest {

// A listing fixture of tests/fixtures/online/mediacenter/.
inline QByteArray listing(const QString& name)
{
    return ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("online/mediacenter/") + name));
}

struct Store
{
    // The routes outlive the server: its thread answers through them until
    // the server has stopped.
    std::unique_ptr<ZelkLabMediacenter> routes;
    ZelkHttpServer server;
    // A second store on another port with the same certificate: another
    // origin.
    ZelkHttpServer other;
    QByteArray certificate;
    QByteArray key;
    QString resources;

    QByteArray root() const { return "https://127.0.0.1:" + QByteArray::number(server.port()); }

    // Starts both servers and writes the resource folder; false without
    // an openssl command or TLS.
    bool start(const QStringList& icons = {})
    {
        if (!ZelkLab::makeTestCertificate(ZelkTest::makeTempDir(QStringLiteral("tls")), &certificate, &key))
            return false;
        if (!server.startTls(certificate, key) || !other.startTls(certificate, key))
            return false;
        routes = std::make_unique<ZelkLabMediacenter>(server);
        resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        for (const QString& icon : icons) {
            const QString target = resources + QLatin1Char('/') + icon;
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(ZelkTest::sourceResourcesDir() + QLatin1Char('/') + icon, target);
        }
        if (!ZelkTest::writeFile(resources + QStringLiteral("/ca-bundle.crt"), certificate)
            || !ETPlatformIndependent::setResourceDir(resources))
            return false;
        return writeConfig(root());
    }

    // The configuration with the store at the address.
    bool writeConfig(const QByteArray& store) const
    {
        const QByteArray config = "<config><keyaccountname>Test</keyaccountname><language>de</language>"
                                  "<country>82</country><currency>EUR</currency>"
                                  "<useQuandisService>true</useQuandisService><mediacenter store=\""
            + store + "\" web=\"https://www.morvel.invalid\" portal=\"https://portal.morvel.invalid\"/></config>";
        if (!ZelkTest::writeFile(resources + QStringLiteral("/default.xml"), config))
            return false;
        ETApplicationConfig::instance()->load();
        return true;
    }

    QList<ZelkHttpServer::Request> requestsTo(const QByteArray& path) const
    {
        QList<ZelkHttpServer::Request> found;
        for (const auto& request : server.requests()) {
            if (request.path == path)
                found << request;
        }
        return found;
    }
};

} // namespace MediacenterTest
