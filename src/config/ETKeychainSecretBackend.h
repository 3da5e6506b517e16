#pragma once

#include "ETSecretBackend.h"

#include <mutex>

namespace QKeychain {
class Job;
}

// Keeps secrets in the desktop keyring through QtKeychain. Its jobs are
// asynchronous: each call starts one and waits for it in a local event loop
// (user input excluded) for at most the time-out. Only the application's
// main thread talks to the keyring; a call from another thread fails, and so
// does a call without an application object. Failures are not logged here:
// the secret store says once per run that it keeps secrets in memory.
class ETKeychainSecretBackend : public ETSecretBackend
{
public:
    static constexpr int DefaultTimeoutMs = 20000;

    explicit ETKeychainSecretBackend(const QString& service, int timeoutMs = DefaultTimeoutMs);

    Result read(const QString& name, QString* secret) override;
    Result write(const QString& name, const QString& secret) override;
    Result remove(const QString& name) override;
    QString description() const override;
    QString lastError() const override;

private:
    struct Outcome
    {
        bool finished = false;
        int error = 0;
        QString errorString;
        QString text;
    };
    // Starts the job (which deletes itself when done) and waits for it.
    Outcome run(QKeychain::Job* job, const char* operation, const QString& name);
    static bool mayUseKeyring();

    // Sets the failure reason of the call (empty after a success).
    void setLastError(const QString& error);

    QString m_service;
    int m_timeoutMs;
    mutable std::mutex m_errorMutex;
    QString m_lastError;
};
