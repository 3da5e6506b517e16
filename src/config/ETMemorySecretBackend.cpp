/*
 * Implements the secret interface on a hash, with one mutex held for the whole of each read, write
 * and remove. It does not override lastError(), so the reason stays empty.
 */
#include "ETMemorySecretBackend.h"

ETSecretBackend::Result ETMemorySecretBackend::read(const QString& name, QString* secret)
{
    std::scoped_lock lock(m_mutex);
    const auto it = m_secrets.constFind(name);
    if (it == m_secrets.constEnd())
        return Result::NotFound;
    // An unknown name returned earlier, leaving the caller's string untouched.
    if (secret)
        *secret = it.value();
    return Result::Ok;
}

ETSecretBackend::Result ETMemorySecretBackend::write(const QString& name, const QString& secret)
{
    std::scoped_lock lock(m_mutex);
    m_secrets.insert(name, secret);
    return Result::Ok;
}

ETSecretBackend::Result ETMemorySecretBackend::remove(const QString& name)
{
    std::scoped_lock lock(m_mutex);
    m_secrets.remove(name);
    return Result::Ok;
}

QString ETMemorySecretBackend::description() const
{
    return QStringLiteral("memory");
}
