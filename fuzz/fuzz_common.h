// The start every fuzz target shares: the program's messages silenced (most
// inputs make it log), a headless application made once, and a private
// temporary folder, optionally with empty resource folders for targets whose
// readers look things up there. Header only, so that fuzz/run (which compiles
// one target file) and the replay build need nothing more.
#pragma once

#include "ETPlatformIndependent.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace zelkfuzz {

inline void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Installs the silent message handler.
inline void silenceMessages()
{
    qInstallMessageHandler(quiet);
}

// Makes the headless application once. Never destroyed: the picture plug-ins
// and font caches it loaded stay reachable until the process ends (unloading
// them at exit trips the leak checker's walk).
inline void startHeadlessApplication(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* const app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
}

// A private temporary folder, made once; aborts when it cannot be had (a
// target without it would test nothing).
inline QString privateFolder()
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    return dir.path();
}

// Empty "resources" and "writeable" folders in the private folder, set as the
// program's resource folders; answers the private folder.
inline QString emptyResourceFolders()
{
    const QDir dir(privateFolder());
    if (!QDir().mkpath(dir.filePath(QStringLiteral("resources"))) || !QDir().mkpath(dir.filePath(QStringLiteral("writeable")))
        || !ETPlatformIndependent::setResourceDir(dir.filePath(QStringLiteral("resources")))
        || !ETPlatformIndependent::setWriteableResourceDir(dir.filePath(QStringLiteral("writeable"))))
        std::abort();
    return dir.path();
}

// The whole start of a target that reads replies: the headless application,
// empty resource folders and silent messages. Answers 0 for
// LLVMFuzzerInitialize.
inline int startReplyReader(int* argc, char*** argv)
{
    startHeadlessApplication(argc, argv);
    emptyResourceFolders();
    silenceMessages();
    return 0;
}

// The input as bytes.
inline QByteArray inputBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace zelkfuzz
