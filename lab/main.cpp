// zelk-lab: the local lab on 127.0.0.1 for the demo edition and for trying
// an order on a fresh machine (ZelkLabDemo). It listens on the given port or
// a free one (without --port, or with --port 0; HTTPS with a test certificate made at start; --plain for
// HTTP), answers the lab requests of the demo edition (a session, its
// ordering details, the customers' accounts and addresses, the web payment
// forms of "Kreditkarte" and "Lastschrift" (holder and IBAN), the order's uploads, else error code 0), keeps
// every order in the received folder ("order-<n>": its uploaded files, what
// the lab knows of it in "order.json" and the declaration the program sent
// in "orderdeclaration.xml": products, amounts, add-ons, coupon, delivery,
// payment and prices) and the accounts ("lab-accounts.json") there too, so
// that a customer can log in again after a restart, and plays
// the photo services (locr, Flickr, the media center, GeoNames) and the
// add-on catalogue on a port of their own: the port after the lab's (so a
// lab started again on its port keeps the services' addresses, and the
// pictures a project took from them); without --port the lab takes a free
// port whose next one is free too. The demo
// coupon "ZELK-DEMO-10" gives 10 percent, "ZELK-DEMO-ALT" has been used
// already, any other code does not exist. With --services-file it writes
// there the settings that point the program at those services and the
// catalogue (zelk -O <file>). Its one first line
// is "listening on <url>, received files in <folder>". It runs until it is
// ended by SIGTERM or SIGINT, and then ends within a second, whatever its
// connections are doing.
//   zelk-lab [--plain] [--port <n>] [--received <folder>] [--services-file <file>] [--help]
#include "ZelkLabDemo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace {

std::atomic<bool> g_labStop{false};

void labStop(int)
{
    g_labStop.store(true);
}

// A port of 127.0.0.1 that is free, with the one after it free too; 0 when
// none was found.
quint16 labFreePortPair()
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        QTcpServer first;
        if (!first.listen(QHostAddress::LocalHost, 0) || first.serverPort() >= 65535)
            continue;
        QTcpServer second;
        if (second.listen(QHostAddress::LocalHost, quint16(first.serverPort() + 1)))
            return first.serverPort();
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Options are parsed whole: --help prints the usage, and an unknown
    // option or a missing value ends the lab before it starts (a mistyped
    // --received would otherwise put the files into the current folder).
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The local lab on 127.0.0.1 for the demo edition: answers the lab protocol, plays the photo services "
        "and the add-on catalogue on the port after the lab's."));
    parser.addHelpOption();
    const QCommandLineOption plainOption(QStringLiteral("plain"), QStringLiteral("HTTP instead of HTTPS."));
    const QCommandLineOption portOption(
        QStringLiteral("port"),
        QStringLiteral("The lab's port, 0 to 65534 (0 or none: a free one whose next port is free too); the photo "
                       "services take the one after it."),
        QStringLiteral("n"));
    const QCommandLineOption receivedOption(
        QStringLiteral("received"),
        QStringLiteral("The folder for received orders and accounts (default: lab-received in the current folder); "
                       "each order in order-<n>/ with its files, order.json and the declaration the program sent, "
                       "orderdeclaration.xml."),
        QStringLiteral("folder"));
    const QCommandLineOption servicesOption(
        QStringLiteral("services-file"),
        QStringLiteral("Writes there the settings that point the program at the services (zelk -O <file>)."),
        QStringLiteral("file"));
    parser.addOptions({plainOption, portOption, receivedOption, servicesOption});
    if (!parser.parse(app.arguments())) {
        std::fprintf(stderr, "zelk-lab: %s\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "zelk-lab: unexpected argument %s\n%s", qPrintable(parser.positionalArguments().first()),
                     qPrintable(parser.helpText()));
        return 2;
    }
    const bool tls = !parser.isSet(plainOption);
    QString received = QDir::current().filePath(QStringLiteral("lab-received"));
    if (parser.isSet(receivedOption))
        received = parser.value(receivedOption);
    received = QDir(received).absolutePath();
    quint16 port = 0;
    if (parser.isSet(portOption)) {
        bool ok = false;
        const uint value = parser.value(portOption).toUInt(&ok);
        // 0: a free port of the system's choice, named on the first line.
        // The photo services take the port after it.
        if (!ok || value > 65534) {
            std::fprintf(stderr, "zelk-lab: --port needs a port number from 0 to 65534 (the photo services take "
                                 "the one after it)\n");
            return 2;
        }
        port = quint16(value);
    }
    const quint16 servicesPort = port == 0 ? 0 : quint16(port + 1);

    QString servicesFile;
    if (parser.isSet(servicesOption))
        servicesFile = QDir(parser.value(servicesOption)).absolutePath();

    QTemporaryDir certificates;
    std::unique_ptr<ZelkLabDemo> labOwner;
    // The demo edition's order conversation, with the ordering details of
    // the resource folder beside the program folder; the demo lab keeps the
    // uploaded files under their names (not as raw form bodies).
    ZelkLabDemo::Options demo;
    demo.resourceFolder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../Resources"));
    demo.receivedFolder = received;
    demo.certificateFolder = certificates.path();
    demo.tls = tls;
    demo.port = port;
    demo.servicesPort = servicesPort;
    bool started = certificates.isValid() && QDir().mkpath(received);
    if (started && port != 0) {
        labOwner = std::make_unique<ZelkLabDemo>();
        started = labOwner->start(demo);
    } else if (started) {
        // A port of its own choice: one whose next port is free as well, so
        // that the photo services are on the one after the lab's in every
        // run, and the lab started again with --port keeps their addresses.
        // Another process may take a port between the look and the start:
        // then another pair.
        started = false;
        for (int attempt = 0; attempt < 20 && !started; ++attempt) {
            demo.port = labFreePortPair();
            if (demo.port == 0)
                break;
            demo.servicesPort = quint16(demo.port + 1);
            labOwner = std::make_unique<ZelkLabDemo>();
            started = labOwner->start(demo);
        }
    }
    if (!started) {
        if (port != 0)
            std::fprintf(stderr, "zelk-lab: could not start on the ports %u and %u (is one of them in use? is the "
                                 "openssl command installed?)\n",
                         unsigned(port), unsigned(servicesPort));
        else
            std::fprintf(stderr, "zelk-lab: could not start (is the openssl command installed?)\n");
        return 1;
    }
    ZelkLabDemo& lab = *labOwner;
    // A lab that runs for long keeps no request it answered.
    lab.orderServer().setKeepRequests(false);
    lab.serviceServer().setKeepRequests(false);
    if (!servicesFile.isEmpty() && !lab.writeServicesSettings(servicesFile)) {
        std::fprintf(stderr, "zelk-lab: could not write the services file %s\n", qPrintable(servicesFile));
        return 1;
    }
    // Ended by its process id (SIGTERM, SIGINT): the server stops and the
    // test certificate is removed. Heard from before the first line, which
    // tells the lab's starter that it may end it.
    std::signal(SIGTERM, labStop);
    std::signal(SIGINT, labStop);
    const QString line = QStringLiteral("listening on %1, received files in %2\n")
                             .arg(lab.orderServer().url(QString()).toString(), received);
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    QTimer stopCheck;
    QObject::connect(&stopCheck, &QTimer::timeout, &app, [] {
        if (g_labStop.load())
            QCoreApplication::quit();
    });
    stopCheck.start(50);
    const int code = app.exec();

    // The servers end their connections within moments; should a request's
    // answer still be under way after most of a second, the lab ends
    // without waiting for it (removing the test certificate itself).
    std::mutex mutex;
    std::condition_variable stopped;
    bool done = false;
    const QString certificateFolder = certificates.path();
    std::thread deadline([&] {
        std::unique_lock lock(mutex);
        if (stopped.wait_for(lock, std::chrono::milliseconds(700), [&done] { return done; }))
            return;
        QDir(certificateFolder).removeRecursively();
        std::fflush(stdout);
        std::_Exit(code);
    });
    labOwner.reset();
    {
        std::scoped_lock lock(mutex);
        done = true;
    }
    stopped.notify_one();
    deadline.join();
    return code;
}
