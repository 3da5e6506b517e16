// The desktop's handler of addresses as the program runs it: scripts stand
// in for xdg-open, as it ends on a desktop without a browser ("no method
// available", status 3), with one (status 0), or crashing; a failure is told
// to the caller, on the GUI thread, and its last line is logged.
#include "ZelkTest.h"

#include "ETBrowserProcess.h"
#include "ETPlatformIndependent.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <thread>

namespace {

// An executable shell script of the body in a new folder; its path.
QString browserProcessScript(const QByteArray& body)
{
    const QString path = ZelkTest::makeTempDir(QStringLiteral("handler")) + QStringLiteral("/xdg-open");
    if (!ZelkTest::writeFile(path, "#!/bin/sh\n" + body + '\n'))
        return QString();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

class TestBrowserProcess : public QObject
{
    Q_OBJECT

private slots:
    // Tests never reach the desktop's handler by themselves.
    void noDesktopHandlerOffscreen() { QCOMPARE(ETBrowserProcess::desktopHandler(), QString()); }

    void handlerOutcome_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("windowMs");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("logged");
        QTest::newRow("no browser") << QByteArray("echo \"xdg-open: no method available for opening '$1'\" >&2\n"
                                                  "touch \"$0.done\"; exit 3")
                                    << 30000 << true << "status 3, xdg-open: no method available for opening";
        QTest::newRow("the last line is logged")
            << QByteArray("echo 'w3m: not found' >&2; echo 'letzte Zeile' >&2; touch \"$0.done\"; exit 4") << 30000
            << true << "status 4, letzte Zeile";
        QTest::newRow("crashed") << QByteArray("touch \"$0.done\"; kill -SEGV $$") << 30000 << true << "crashed";
        QTest::newRow("opened") << QByteArray("echo 'Öffne Browser' >&2; touch \"$0.done\"; exit 0") << 30000 << false
                                << "";
        QTest::newRow("a browser run by the handler ends later")
            << QByteArray("sleep 1; touch \"$0.done\"; exit 1") << 200 << false << "";
    }
    void handlerOutcome()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, windowMs);
        QFETCH(bool, failed);
        QFETCH(QString, logged);
        const QString script = browserProcessScript(body);
        QVERIFY(!script.isEmpty());
        ZelkTest::MessageRecorder recorder;
        int told = 0;
        ETBrowserProcess::start(script, QUrl(QStringLiteral("https://example.invalid/hilfe")), [&told] { ++told; },
                                windowMs);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(script + QStringLiteral(".done")), 20000);
        if (failed) {
            QTRY_COMPARE(told, 1);
            const QString warning =
                QStringLiteral("ETBrowserProcess: %1 could not open https://example.invalid/hilfe: %2").arg(script, logged);
            QVERIFY2(recorder.contains(warning), qPrintable(recorder.messages().join(QLatin1Char('\n'))));
        } else {
            // The handler's end is seen (and ignored).
            QTest::qWait(500);
            QCOMPARE(told, 0);
            QVERIFY(recorder.warnings().filter(QStringLiteral("ETBrowserProcess")).isEmpty());
        }
    }

    void missingHandlerFails()
    {
        int told = 0;
        ETBrowserProcess::start(ZelkTest::tempRoot() + QStringLiteral("/kein-xdg-open"),
                                QUrl(QStringLiteral("https://example.invalid/")), [&told] { ++told; });
        QTRY_COMPARE(told, 1);
    }

    // A page of this computer is handed over as its path, an address of
    // the web in its encoded form.
    void addressesAsTheHandlerGetsThem_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("argument");
        QTest::newRow("local page") << QUrl::fromLocalFile(QStringLiteral("/hilfe/Tipps zum Fotobuch.html"))
                                    << "/hilfe/Tipps zum Fotobuch.html";
        QTest::newRow("web address") << QUrl(QStringLiteral("https://example.invalid/a b?frob=1&x=ä"))
                                     << "https://example.invalid/a%20b?frob=1&x=%C3%A4";
    }
    void addressesAsTheHandlerGetsThem()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, argument);
        const QString script = browserProcessScript("printf '%s' \"$1\" > \"$0.arg\"; touch \"$0.done\"");
        bool failed = false;
        ETBrowserProcess::start(script, url, [&failed] { failed = true; });
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(script + QStringLiteral(".done")), 20000);
        QCOMPARE(QString::fromUtf8(ZelkTest::readFile(script + QStringLiteral(".arg"))), argument);
        QTest::qWait(200);
        QVERIFY(!failed);
    }

    // Through the platform: the caller's failure handler, or without one
    // the program's (the user is told), with the address as the caller gave
    // it, on the GUI thread also when a worker asked.
    void platformTellsTheFailure()
    {
        const QString script = browserProcessScript("echo 'xdg-open: no method available' >&2; exit 3");
        ETPlatformIndependent::setBrowserProgram(script);
        QStringList programTold;
        ETPlatformIndependent::setBrowserFailureHandler([&programTold](const QString& url) { programTold << url; });

        ETPlatformIndependent::startBrowser(QUrl(QStringLiteral("https://example.invalid/seite")));
        QTRY_COMPARE(programTold, QStringList{QStringLiteral("https://example.invalid/seite")});

        std::atomic<bool> onGuiThread = false;
        QStringList callerTold;
        std::thread worker([&] {
            ETPlatformIndependent::startBrowser(QUrl(QStringLiteral("https://example.invalid/anmeldung")),
                                                [&](const QString& url) {
                                                    onGuiThread = QThread::currentThread() == qApp->thread();
                                                    callerTold << url;
                                                });
        });
        worker.join();
        QTRY_COMPARE(callerTold, QStringList{QStringLiteral("https://example.invalid/anmeldung")});
        QVERIFY(onGuiThread);
        QCOMPARE(programTold.size(), 1);

        ETPlatformIndependent::setBrowserProgram(QString());
        ETPlatformIndependent::setBrowserFailureHandler({});
    }
};

ZELK_TEST_MAIN(TestBrowserProcess)
#include "tst_browserprocess.moc"
