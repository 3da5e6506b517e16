#pragma once

#include "ETSecretBackend.h"

#include <QHash>

#include <mutex>

// Keeps secrets in the process memory; what tests use instead of the desktop
// keyring. Nothing outlives the process.
class ETMemorySecretBackend : public ETSecretBackend
{
public:
    Result read(const QString& name, QString* secret) override;
    Result write(const QString& name, const QString& secret) override;
    Result remove(const QString& name) override;
    QString description() const override;

private:
    std::mutex m_mutex;
    QHash<QString, QString> m_secrets;
};
