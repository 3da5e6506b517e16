// A system library the program loads when it first needs it instead of
// linking it (libcurl, libcrypto): its file by ABI version, or a file a test
// names, loaded once and never unloaded, its entry points resolved by name,
// and the reason, logged once, why it cannot be used. The owner (the class
// that hands out the entry points) makes the one load under the guard of its
// own static, so the reason is written before anyone reads it.
#pragma once

#include <QLibrary>
#include <QString>

class ETLoadedLibrary
{
public:
    // owner names the log lines ("ETCurlLibrary"), label the library in the
    // reason ("libcurl"), baseName and abiVersion its file ("curl", 4).
    ETLoadedLibrary(const char* owner, const char* label, const char* baseName, int abiVersion);

    // Loads the library; false (the reason kept and logged) when it cannot.
    bool load();
    // The entry point of that name into the slot; false when the library lacks it.
    template <typename Function>
    bool resolve(const char* name, Function& slot)
    {
        slot = reinterpret_cast<Function>(resolveAddress(name));
        return slot != nullptr;
    }
    // Keeps the reason that a loaded library lacks an entry point.
    void markIncomplete();

    QString errorString() const { return m_error; }
    // The file loaded in place of the system's; only before the load.
    void setFileName(const QString& fileName) { m_fileName = fileName; }

private:
    QFunctionPointer resolveAddress(const char* name);

    const char* m_owner;
    const char* m_label;
    const char* m_baseName;
    int m_abiVersion;
    QLibrary m_library;
    QString m_fileName;
    QString m_error;
};
