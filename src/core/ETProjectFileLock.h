#pragma once

#include <QFileInfo>
#include <QString>

#include <memory>

class QLockFile;

// The lock a running program holds on a project file while the project is
// open in its editor: the hidden file ".<name>.lock" beside the project
// (QLockFile). A second running copy of the program finds it and opens the
// project read-only instead of saving over the first copy's saved changes
// unnoticed. The lock of a program that ended without removing it (killed,
// crashed) is taken over. Where no lock file can be made (a folder without
// write permission) the project cannot be saved there either, and the
// program does without.
class ETProjectFileLock
{
public:
    enum class Result {
        Locked,        // this program holds the lock now
        HeldElsewhere, // another running program holds it
        NotPossible    // no lock file could be made
    };

    explicit ETProjectFileLock(const QFileInfo& project);
    // Releases the lock when held.
    ~ETProjectFileLock();
    ETProjectFileLock(const ETProjectFileLock&) = delete;
    ETProjectFileLock& operator=(const ETProjectFileLock&) = delete;

    Result tryLock();
    bool isLocked() const { return m_locked; }
    // The project's absolute path.
    QString projectPath() const { return m_project; }
    // Of the program holding the lock after HeldElsewhere: its process id
    // (0 when unknown) and its computer's name.
    qint64 holderProcessId() const { return m_holderPid; }
    QString holderHost() const { return m_holderHost; }

    // ".<name>.lock" beside the project.
    static QString lockFileName(const QFileInfo& project);
    // Whether another running program holds the project's lock (a lock of
    // this program does not count).
    static bool isHeldElsewhere(const QFileInfo& project);

private:
    QString m_project;
    std::unique_ptr<QLockFile> m_lock;
    bool m_locked = false;
    qint64 m_holderPid = 0;
    QString m_holderHost;
};
