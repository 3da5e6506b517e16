/*
 * Polls a path with stat() and compares the answer with the stored one; changed() replaces the
 * record, while isDir() asks anew and leaves it alone.
 */
#include "ETWatchedFile.h"

#include <QFile>

#include <sys/stat.h>

// m_path must stay declared before m_status, whose initialiser already reads it.
ETWatchedFile::ETWatchedFile(const QString& path)
    : m_path(QFile::encodeName(path))
    , m_status(readStatus())
{
}

QString ETWatchedFile::path() const
{
    return QFile::decodeName(m_path);
}

ETWatchedFile::Status ETWatchedFile::readStatus() const
{
    Status status;
    struct stat info;
    // stat() follows links, so a link reports its target's state.
    if (::stat(m_path.constData(), &info) != 0)
        return status;
    status.exists = true;
    status.size = static_cast<qint64>(info.st_size);
    status.seconds = static_cast<qint64>(info.st_mtim.tv_sec);
    status.nanoseconds = static_cast<qint64>(info.st_mtim.tv_nsec);
    return status;
}

bool ETWatchedFile::changed()
{
    const Status now = readStatus();
    if (now == m_status)
        return false;
    m_status = now;
    return true;
}

bool ETWatchedFile::isDir() const
{
    struct stat info;
    return ::stat(m_path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}
