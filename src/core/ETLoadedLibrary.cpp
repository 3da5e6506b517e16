/*
 * Binds one library at run time. load() picks the file and opens it, resolve() in the header
 * fetches entry points through resolveAddress(), and a failed load or a markIncomplete() leaves
 * the reason in m_error for errorString().
 */
#include "ETLoadedLibrary.h"

#include <QtGlobal>

ETLoadedLibrary::ETLoadedLibrary(const char* owner, const char* label, const char* baseName, int abiVersion)
    : m_owner(owner)
    , m_label(label)
    , m_baseName(baseName)
    , m_abiVersion(abiVersion)
{
}

bool ETLoadedLibrary::load()
{
    // A file set beforehand wins; otherwise "curl" with 4 becomes libcurl.so.4 on Linux.
    if (m_fileName.isEmpty())
        m_library.setFileNameAndVersion(QString::fromLatin1(m_baseName), m_abiVersion);
    else
        m_library.setFileName(m_fileName);
    if (m_library.load())
        return true;
    m_error = QStringLiteral("%1 cannot be loaded: %2").arg(QString::fromLatin1(m_label), m_library.errorString());
    qWarning("%s: %s", m_owner, qPrintable(m_error));
    return false;
}

QFunctionPointer ETLoadedLibrary::resolveAddress(const char* name)
{
    const QFunctionPointer address = m_library.resolve(name);
    if (!address)
        qWarning("%s: %s has no %s", m_owner, qPrintable(m_library.fileName()), name);
    return address;
}

// A failed resolve only logs, so the owner must call this to give errorString() a reason.
void ETLoadedLibrary::markIncomplete()
{
    m_error = QStringLiteral("%1 cannot be used: %2 lacks an entry point")
                  .arg(QString::fromLatin1(m_label), m_library.fileName());
}
