#pragma once

#include "ETSecretBackend.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

// The one place where the program keeps passwords. They go to the desktop
// keyring; when the keyring does not answer, a password given in this run is
// kept in memory for this run only, and the program asks for it again next
// time; the first failure of the keyring in a run is logged, later ones are
// not. Secrets never reach the settings store, the log or the debug output:
// diagnostics name the secret, never its value.
class ETSecretStore
{
public:
    enum class BackendKind { Keyring, Memory };

    // Names of the program's secrets.
    static constexpr const char* ProxyPassword = "HttpProxyPassword";
    // The photo service's login token (kept here, not in its settings group).
    static constexpr const char* FlickrToken = "flickrService/token";
    // The lab login's password of the customer record, where an earlier
    // version kept it in the settings store.
    static constexpr const char* CustomerPassword = "customer_data/password";
    // Every name above; the secrets that clearing the settings removes.
    static QStringList programSecretNames();

    // The service name under which the keyring keeps the program's secrets.
    static QString keyringService();

    // The process-wide store, created on first use with the default backend.
    static ETSecretStore* instance();
    // The backend that instance() starts with (the keyring unless changed);
    // the test set-up selects the memory backend before anything runs.
    static void setDefaultBackendKind(BackendKind kind);
    static BackendKind defaultBackendKind();
    static std::unique_ptr<ETSecretBackend> createBackend(BackendKind kind);

    explicit ETSecretStore(std::unique_ptr<ETSecretBackend> backend);
    ~ETSecretStore();

    // Replaces the backend and forgets what was kept for this run.
    void setBackend(std::unique_ptr<ETSecretBackend> backend);
    void useMemoryBackend();
    QString backendDescription() const;

    // The secret of that name; empty when none is known (the caller asks the
    // user again). *unanswered, when given, tells whether it is empty
    // because the backend did not answer (rather than holding none).
    QString password(const QString& name, bool* unanswered = nullptr);
    // Stores the secret; an empty secret removes it. Answers false when the
    // backend failed and the secret is kept for this run only.
    bool setPassword(const QString& name, const QString& secret);
    void removePassword(const QString& name);
    // Whether the secret lives only in this run's memory (the keyring failed).
    bool isKeptForThisRunOnly(const QString& name) const;

    // Removes every secret in programSecretNames().
    void removeProgramSecrets();

private:
    // Logs the first failure of the backend, with its reason.
    void noteBackendFailure(const ETSecretBackend* backend);

    mutable std::mutex m_mutex;
    std::shared_ptr<ETSecretBackend> m_backend;
    // Secrets that the backend could not take, kept for this run only.
    QHash<QString, QString> m_runOnly;
    bool m_failureNoted = false;
};
