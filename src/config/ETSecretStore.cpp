/*
 * Puts a memory table of secrets in front of an exchangeable backend. password() looks in the
 * table first and then asks the backend; setPassword() fills the table only when the backend
 * fails. One mutex guards the backend pointer, the table and the failure flag, but it is released
 * before reading, writing or removing in the backend, which may take long.
 */
#include "ETSecretStore.h"

#include "ETConfig.h"
#include "ETKeychainSecretBackend.h"
#include "ETMemorySecretBackend.h"

#include <atomic>

namespace {

std::atomic<ETSecretStore::BackendKind> g_defaultKind {ETSecretStore::BackendKind::Keyring};

} // namespace

QStringList ETSecretStore::programSecretNames()
{
    return {QString::fromLatin1(ProxyPassword), QString::fromLatin1(FlickrToken), QString::fromLatin1(CustomerPassword)};
}

QString ETSecretStore::keyringService()
{
    return QString::fromLatin1(ETConfig::ApplicationName);
}

ETSecretStore* ETSecretStore::instance()
{
    // The default kind is read once, on the first call; setDefaultBackendKind() has no effect on
    // this store afterwards.
    static ETSecretStore* store = new ETSecretStore(createBackend(g_defaultKind.load()));
    return store;
}

void ETSecretStore::setDefaultBackendKind(BackendKind kind)
{
    g_defaultKind.store(kind);
}

ETSecretStore::BackendKind ETSecretStore::defaultBackendKind()
{
    return g_defaultKind.load();
}

std::unique_ptr<ETSecretBackend> ETSecretStore::createBackend(BackendKind kind)
{
    if (kind == BackendKind::Memory)
        return std::make_unique<ETMemorySecretBackend>();
    return std::make_unique<ETKeychainSecretBackend>(keyringService());
}

ETSecretStore::ETSecretStore(std::unique_ptr<ETSecretBackend> backend)
    : m_backend(std::move(backend))
{
}

ETSecretStore::~ETSecretStore() = default;

void ETSecretStore::setBackend(std::unique_ptr<ETSecretBackend> backend)
{
    std::scoped_lock lock(m_mutex);
    // A call already under way holds its own shared pointer, so the old backend lives until that
    // call returns.
    m_backend = std::move(backend);
    m_runOnly.clear();
    // The new backend gets its own first warning.
    m_failureNoted = false;
}

void ETSecretStore::useMemoryBackend()
{
    setBackend(std::make_unique<ETMemorySecretBackend>());
}

QString ETSecretStore::backendDescription() const
{
    std::scoped_lock lock(m_mutex);
    return m_backend ? m_backend->description() : QStringLiteral("none");
}

QString ETSecretStore::password(const QString& name, bool* unanswered)
{
    if (unanswered)
        *unanswered = false;
    std::shared_ptr<ETSecretBackend> backend;
    {
        std::scoped_lock lock(m_mutex);
        const auto kept = m_runOnly.constFind(name);
        // A kept secret wins over the backend, which may still hold an older one that it failed to
        // replace.
        if (kept != m_runOnly.constEnd())
            return kept.value();
        backend = m_backend;
    }
    // The backend may wait for the keyring: no lock is held meanwhile.
    QString secret;
    const ETSecretBackend::Result result = backend ? backend->read(name, &secret) : ETSecretBackend::Result::Failed;
    if (result == ETSecretBackend::Result::Failed) {
        noteBackendFailure(backend.get());
        if (unanswered)
            *unanswered = true;
    }
    // NotFound also ends here with an empty text, but leaves *unanswered false.
    if (result != ETSecretBackend::Result::Ok)
        return QString();
    return secret;
}

bool ETSecretStore::setPassword(const QString& name, const QString& secret)
{
    if (secret.isEmpty()) {
        removePassword(name);
        return true;
    }
    std::shared_ptr<ETSecretBackend> backend;
    {
        std::scoped_lock lock(m_mutex);
        backend = m_backend;
    }
    const bool stored = backend && backend->write(name, secret) == ETSecretBackend::Result::Ok;
    {
        std::scoped_lock lock(m_mutex);
        if (stored) {
            // An earlier failed write may have left a copy here; since password() prefers it,
            // keeping it would hide the secret just stored.
            m_runOnly.remove(name);
            return true;
        }
        m_runOnly.insert(name, secret);
    }
    // Called after the lock's scope has ended: noteBackendFailure() takes the same non-recursive
    // mutex and would otherwise deadlock.
    noteBackendFailure(backend.get());
    return false;
}

void ETSecretStore::removePassword(const QString& name)
{
    std::shared_ptr<ETSecretBackend> backend;
    {
        std::scoped_lock lock(m_mutex);
        // The memory copy goes first, so password() no longer finds it there even if the backend
        // then fails.
        m_runOnly.remove(name);
        backend = m_backend;
    }
    if (!backend || backend->remove(name) != ETSecretBackend::Result::Ok)
        noteBackendFailure(backend.get());
}

void ETSecretStore::noteBackendFailure(const ETSecretBackend* backend)
{
    {
        std::scoped_lock lock(m_mutex);
        // Test and set happen under one lock, so of several threads failing together only one
        // logs.
        if (m_failureNoted)
            return;
        m_failureNoted = true;
    }
    const QString reason = backend ? backend->lastError() : QStringLiteral("none set");
    // With the reason "read: no answer within 20000 ms", the message continues with " (read: no
    // answer within 20000 ms)"; an empty reason adds nothing. The temporary behind qPrintable()
    // lives until the call ends.
    qWarning("ETSecretStore: no keyring answered%s; secrets are kept for this run only",
             reason.isEmpty() ? "" : qPrintable(QStringLiteral(" (%1)").arg(reason)));
}

bool ETSecretStore::isKeptForThisRunOnly(const QString& name) const
{
    std::scoped_lock lock(m_mutex);
    return m_runOnly.contains(name);
}

void ETSecretStore::removeProgramSecrets()
{
    const QStringList names = programSecretNames();
    // A failed removal does not stop the loop, so the remaining names are still tried.
    for (const QString& name : names)
        removePassword(name);
}
