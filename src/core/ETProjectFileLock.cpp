#include "ETProjectFileLock.h"

#include <QDir>
#include <QLockFile>
#include <QSet>

#include <mutex>

namespace {

// The projects whose locks this program holds.
std::mutex& projectLocksMutex()
{
    static std::mutex mutex;
    return mutex;
}

QSet<QString>& projectLocksHeld()
{
    static QSet<QString> held;
    return held;
}

QString projectLockPath(const QFileInfo& project)
{
    return QDir::cleanPath(project.absoluteFilePath());
}

} // namespace

ETProjectFileLock::ETProjectFileLock(const QFileInfo& project)
    : m_project(projectLockPath(project))
    , m_lock(std::make_unique<QLockFile>(lockFileName(project)))
{
    // Stale only when its program is gone, however old it is: a project
    // stays open in the editor for days.
    m_lock->setStaleLockTime(0);
}

ETProjectFileLock::~ETProjectFileLock()
{
    if (!m_locked)
        return;
    m_lock->unlock();
    std::scoped_lock guard(projectLocksMutex());
    projectLocksHeld().remove(m_project);
}

ETProjectFileLock::Result ETProjectFileLock::tryLock()
{
    if (m_locked)
        return Result::Locked;
    {
        // The lock file of this program's own lock names this process, which
        // lives: the project counts as held elsewhere for a second lock.
        std::scoped_lock guard(projectLocksMutex());
        if (projectLocksHeld().contains(m_project))
            return Result::HeldElsewhere;
    }
    if (m_lock->tryLock(0)) {
        m_locked = true;
        std::scoped_lock guard(projectLocksMutex());
        projectLocksHeld().insert(m_project);
        return Result::Locked;
    }
    if (m_lock->error() != QLockFile::LockFailedError)
        return Result::NotPossible;
    QString application;
    if (!m_lock->getLockInfo(&m_holderPid, &m_holderHost, &application)) {
        m_holderPid = 0;
        m_holderHost.clear();
    }
    return Result::HeldElsewhere;
}

QString ETProjectFileLock::lockFileName(const QFileInfo& project)
{
    return project.absolutePath() + QStringLiteral("/.") + project.fileName() + QStringLiteral(".lock");
}

bool ETProjectFileLock::isHeldElsewhere(const QFileInfo& project)
{
    {
        std::scoped_lock guard(projectLocksMutex());
        if (projectLocksHeld().contains(projectLockPath(project)))
            return false;
    }
    if (!QFileInfo::exists(lockFileName(project)))
        return false;
    ETProjectFileLock probe(project);
    return probe.tryLock() == Result::HeldElsewhere;
}
