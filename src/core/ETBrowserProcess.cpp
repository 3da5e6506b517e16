/*
 * Starts a program with one address and reports through a callback when it fails early. start()
 * packs the request into a shared run record and moves to the application's thread if needed; the
 * process is created there and its signals drive the rest. Error output is cut into lines as it
 * arrives, so that the last one can explain a bad exit status. The record lives as long as a
 * signal handler of the process holds it.
 */
#include "ETBrowserProcess.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <memory>

namespace {

// The longest line of the handler's error output that is kept.
constexpr int LastLineLimit = 500;

// What one run keeps between its signals.
struct ETBrowserProcessRun
{
    QString program;
    QString address;
    std::function<void()> failed;
    QElapsedTimer started;
    int failureWindowMs = 0;
    QByteArray pending;
    QString lastLine;
    bool told = false;

    // Collects error output that arrives in arbitrary pieces. After "no method\navail" the last
    // line is "no method" and "avail" waits in pending; a following "able\n" completes it to
    // "available".
    void keepLines(const QByteArray& bytes)
    {
        pending += bytes;
        qsizetype end = pending.lastIndexOf('\n');
        if (end < 0) {
            // A line without end is kept only up to the limit.
            if (pending.size() > LastLineLimit)
                pending = pending.right(LastLineLimit);
            return;
        }
        const QList<QByteArray> lines = pending.left(end).split('\n');
        pending.remove(0, end + 1);
        // Searched from the end, so the newest line with text wins and blank lines never replace
        // it.
        for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
            const QByteArray line = it->trimmed();
            if (!line.isEmpty()) {
                lastLine = QString::fromLocal8Bit(line.left(LastLineLimit));
                break;
            }
        }
    }

    void fail(const QString& why)
    {
        if (told)
            return;
        // Set before the callback runs, so that one run reports at most one failure.
        told = true;
        // All three values go into one arg() call: with chained calls a "%2F" in the address would
        // be taken for a place marker.
        qWarning().noquote() << QStringLiteral("ETBrowserProcess: %1 could not open %2: %3").arg(program, address, why);
        if (failed)
            failed();
    }
};

void etBrowserProcessRun(const std::shared_ptr<ETBrowserProcessRun>& run)
{
    // The application is the parent, which bounds the life of the object; the handlers below
    // normally delete it earlier.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(run->program);
    process->setArguments({run->address});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::readyReadStandardError, process,
                     [process, run] { run->keepLines(process->readAllStandardError()); });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, run](QProcess::ProcessError error) {
        // A process that never started sends no finished(), so it is reported and deleted here.
        // After a crash finished() does follow, and the handler below deals with it.
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        run->fail(process->errorString());
    });
    QObject::connect(process, &QProcess::finished, process,
                     [process, run](int exitCode, QProcess::ExitStatus exitStatus) {
                         // The added line end completes a last line that the program left open;
                         // without it that text would stay in pending and be missing from the
                         // message.
                         run->keepLines(process->readAllStandardError() + '\n');
                         process->deleteLater();
                         const bool failedNow = exitStatus != QProcess::NormalExit || exitCode != 0;
                         // With a window of 30000 ms, status 3 after 2 seconds is a failure, while
                         // the same status after 30 seconds or more is ignored.
                         if (failedNow && run->started.elapsed() < run->failureWindowMs) {
                             run->fail(exitStatus != QProcess::NormalExit
                                           ? QStringLiteral("crashed")
                                           : QStringLiteral("status %1, %2").arg(exitCode).arg(run->lastLine));
                         }
                     });
    run->started.start();
    process->start();
}

} // namespace

void ETBrowserProcess::start(const QString& program, const QUrl& url, std::function<void()> failed, int failureWindowMs)
{
    auto run = std::make_shared<ETBrowserProcessRun>();
    run->program = program;
    // A local page is passed as a plain path. Other addresses are percent-encoded and thus pure
    // ASCII, so Latin-1 loses nothing.
    run->address = url.isLocalFile() ? url.toLocalFile() : QString::fromLatin1(url.toEncoded());
    run->failed = std::move(failed);
    run->failureWindowMs = failureWindowMs;
    QCoreApplication* application = QCoreApplication::instance();
    // Without an application there is no thread to hand the process to, so the failure is reported
    // at once on the caller's thread.
    if (!application) {
        run->fail(QStringLiteral("no application"));
        return;
    }
    // The process and its signals belong to the GUI thread, whichever
    // thread asked.
    if (QThread::currentThread() != application->thread()) {
        // The lambda holds the record until the event is delivered; start() returns before the
        // process exists.
        QMetaObject::invokeMethod(application, [run] { etBrowserProcessRun(run); }, Qt::QueuedConnection);
        return;
    }
    etBrowserProcessRun(run);
}

QString ETBrowserProcess::desktopHandler()
{
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return QString();
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}
