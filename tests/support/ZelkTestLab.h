// The order servers of a test: TLS labs on 127.0.0.1 that the client
// trusts (their certificate authority is the resource folder's
// "ca-bundle.crt") and that the resource folder's "default.xml" names as
// the lab's two built-in servers. Start them before anything reads the
// application configuration; the configured server (ServerURL) is the
// first lab.
//
//   ZelkTestLab labs;
//   QVERIFY(labs.start(resources));          // resources: the test's folder
//   labs.lab(0).setXtciRoute("session_request", ZelkLabXtci::session("S1"));
#pragma once

#include "ZelkHttpServer.h"
#include "ZelkLabXtci.h"

#include <QByteArray>
#include <QString>

#include <memory>

class ZelkTestLab
{
public:
    ZelkTestLab();
    ~ZelkTestLab();

    // Starts both labs with one certificate, writes "ca-bundle.crt" and
    // "default.xml" (the folder's own or the demo's, with the labs as
    // built-in servers) into the resource folder and makes the first lab
    // the configured server. A lab answers the server choice with itself;
    // requests without a route of their own get ZelkLabXtci::quiet.
    bool start(const QString& resourceFolder);
    // Lab 0 or 1: built-in server 1 or 2.
    ZelkHttpServer& lab(int index) { return index == 0 ? m_first : m_second; }
    // "127.0.0.1:<port>" of a lab.
    QString host(int index);
    // Its controller address, "https://127.0.0.1:<port>/xtci2.1/controller".
    QString controllerUrl(int index);
    // The "default.xml" element that names the labs as built-in servers,
    // for a test that writes its own configuration.
    QByteArray labServers();
    // Makes the lab the configured server.
    void makeCurrent(int index);
    // Forgets the requests and faults of both labs.
    void clear();

private:
    ZelkHttpServer m_first;
    ZelkHttpServer m_second;
};
