/*
 * Turns the keyring library's asynchronous jobs into blocking calls. read(), write() and remove()
 * first check the thread, then hand a new job to run(), which waits in a local event loop and
 * returns an Outcome that each maps to its own Result. The failure reason is shared state behind
 * its own mutex, because calls refused on other threads set it too.
 */
#include "ETKeychainSecretBackend.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <qt6keychain/keychain.h>

ETKeychainSecretBackend::ETKeychainSecretBackend(const QString& service, int timeoutMs)
    : m_service(service)
    , m_timeoutMs(timeoutMs)
{
}

QString ETKeychainSecretBackend::description() const
{
    return QStringLiteral("keyring");
}

bool ETKeychainSecretBackend::mayUseKeyring()
{
    QCoreApplication* app = QCoreApplication::instance();
    // The null test comes first, since without an application object there is no thread to compare
    // with.
    return app && QThread::currentThread() == app->thread();
}

ETKeychainSecretBackend::Outcome ETKeychainSecretBackend::run(QKeychain::Job* job, const char* operation,
                                                              const QString& name)
{
    Outcome outcome;
    // The job never falls back to a plain-text copy in a settings file.
    job->setInsecureFallback(false);
    // The job deletes itself after finishing, so run() must not delete it or touch it after the
    // wait.
    job->setAutoDelete(true);
    job->setKey(name);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The loop is the connection's context: a job that answers after the
    // time-out finds no receiver left.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&outcome, &loop](QKeychain::Job* done) {
        // Both captured locals outlive the connection, which ends when the loop is destroyed. Only
        // a read job carries text; for the other kinds the cast gives null and the text stays
        // empty.
        outcome.finished = true;
        outcome.error = done->error();
        outcome.errorString = done->errorString();
        if (auto* reader = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            outcome.text = reader->textData();
        loop.quit();
    });
    timer.start(m_timeoutMs);
    job->start();
    // If the job finished during start(), quit() came before exec() and had no effect; entering
    // the loop then would wait for the whole time-out.
    if (!outcome.finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    // A missing entry is an answer, not a failure, so it clears the reason just as a success does.
    if (!outcome.finished)
        setLastError(QStringLiteral("%1: no answer within %2 ms").arg(QLatin1String(operation)).arg(m_timeoutMs));
    else if (outcome.error != QKeychain::NoError && outcome.error != QKeychain::EntryNotFound)
        setLastError(QLatin1String(operation) + QStringLiteral(": ") + outcome.errorString);
    else
        setLastError(QString());
    return outcome;
}

QString ETKeychainSecretBackend::lastError() const
{
    std::scoped_lock lock(m_errorMutex);
    return m_lastError;
}

void ETKeychainSecretBackend::setLastError(const QString& error)
{
    std::scoped_lock lock(m_errorMutex);
    m_lastError = error;
}

ETSecretBackend::Result ETKeychainSecretBackend::read(const QString& name, QString* secret)
{
    // The check precedes the creation of the job, so a refused call leaves no job behind.
    if (!mayUseKeyring()) {
        setLastError(QStringLiteral("read: asked outside the main thread"));
        return Result::Failed;
    }
    const Outcome outcome = run(new QKeychain::ReadPasswordJob(m_service), "read", name);
    if (!outcome.finished)
        return Result::Failed;
    if (outcome.error == QKeychain::EntryNotFound)
        return Result::NotFound;
    if (outcome.error != QKeychain::NoError)
        return Result::Failed;
    // The caller's string is written only on Ok, and a null pointer merely tests whether the
    // secret exists.
    if (secret)
        *secret = outcome.text;
    return Result::Ok;
}

ETSecretBackend::Result ETKeychainSecretBackend::write(const QString& name, const QString& secret)
{
    if (!mayUseKeyring()) {
        setLastError(QStringLiteral("write: asked outside the main thread"));
        return Result::Failed;
    }
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setTextData(secret);
    const Outcome outcome = run(job, "write", name);
    // Testing finished is essential: after a time-out the error still has its initial 0, which is
    // the value of NoError.
    return outcome.finished && outcome.error == QKeychain::NoError ? Result::Ok : Result::Failed;
}

ETSecretBackend::Result ETKeychainSecretBackend::remove(const QString& name)
{
    if (!mayUseKeyring()) {
        setLastError(QStringLiteral("remove: asked outside the main thread"));
        return Result::Failed;
    }
    const Outcome outcome = run(new QKeychain::DeletePasswordJob(m_service), "remove", name);
    if (!outcome.finished)
        return Result::Failed;
    // An entry that is already absent counts as removed, as the interface demands.
    return outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound ? Result::Ok
                                                                                           : Result::Failed;
}
