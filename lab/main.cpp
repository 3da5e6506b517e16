// zelk-lab: the local lab on 127.0.0.1 for the demo edition and for trying
// an order on a fresh machine. It listens on the given port or a free one
// (HTTPS with a test certificate made at start; --plain for HTTP), answers
// the lab requests of the demo edition (a session, its ordering details,
// the customers' accounts and addresses, the order's uploads, else error
// code 0), keeps uploaded files and the accounts ("lab-accounts.json") in
// the received folder, so that a customer can log in again after a restart,
// and writes one first line
// "listening on <url>, received files in <folder>". It runs until it is
// killed.
//   zelk-lab [--plain] [--port <n>] [--received <folder>]
#include "ZelkLab.h"
#include "ZelkLabXtci.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

std::atomic<bool> g_labStop{false};

void labStop(int)
{
    g_labStop.store(true);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const bool tls = !arguments.contains(QStringLiteral("--plain"));
    QString received = QDir::current().filePath(QStringLiteral("lab-received"));
    const qsizetype at = arguments.indexOf(QStringLiteral("--received"));
    if (at > 0 && at + 1 < arguments.size())
        received = arguments.at(at + 1);
    received = QDir(received).absolutePath();
    quint16 port = 0;
    const qsizetype portAt = arguments.indexOf(QStringLiteral("--port"));
    if (portAt > 0) {
        bool ok = false;
        const uint value = arguments.value(portAt + 1).toUInt(&ok);
        if (!ok || value == 0 || value > 65535) {
            std::fprintf(stderr, "zelk-lab: --port needs a port number from 1 to 65535\n");
            return 2;
        }
        port = quint16(value);
    }

    QTemporaryDir certificates;
    ZelkHttpServer server;
    // The demo lab keeps the uploaded files under their names (not as raw
    // form bodies).
    if (!certificates.isValid() || !QDir().mkpath(received)
        || !ZelkLab::startLab(server, tls, certificates.path(), QString(), port)) {
        if (port != 0)
            std::fprintf(stderr, "zelk-lab: could not start on port %u (is it in use? is the openssl command "
                                 "installed?)\n",
                         unsigned(port));
        else
            std::fprintf(stderr, "zelk-lab: could not start (is the openssl command installed?)\n");
        return 1;
    }
    // The demo edition's order conversation, with the ordering details of
    // the resource folder beside the program folder.
    ZelkLabXtci::DemoOrderLab::Options demo;
    demo.resourceFolder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../Resources"));
    demo.receivedFolder = received;
    ZelkLabXtci::DemoOrderLab::install(server, demo);
    const QString line = QStringLiteral("listening on %1, received files in %2\n")
                             .arg(server.url(QString()).toString(), received);
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    // Ended by its process id (SIGTERM, SIGINT): the server stops and the
    // test certificate is removed.
    std::signal(SIGTERM, labStop);
    std::signal(SIGINT, labStop);
    QTimer stopCheck;
    QObject::connect(&stopCheck, &QTimer::timeout, &app, [] {
        if (g_labStop.load())
            QCoreApplication::quit();
    });
    stopCheck.start(100);
    return app.exec();
}
