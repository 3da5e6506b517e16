#pragma once

#include <QString>

// A place where the secret store keeps passwords: the desktop keyring or,
// for tests, the process memory. Implementations answer synchronously.
class ETSecretBackend
{
public:
    enum class Result {
        Ok,       // done; for a read, the secret was found
        NotFound, // a read found no secret under the name
        Failed    // the backend did not answer or refused
    };

    virtual ~ETSecretBackend() = default;

    virtual Result read(const QString& name, QString* secret) = 0;
    virtual Result write(const QString& name, const QString& secret) = 0;
    // Removing a secret that does not exist is Ok.
    virtual Result remove(const QString& name) = 0;
    // A short description for diagnostics ("keyring", "memory").
    virtual QString description() const = 0;
    // Why the last call failed, for the log; empty when unknown.
    virtual QString lastError() const { return QString(); }
};
