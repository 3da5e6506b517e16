// libFuzzer target: unpacking an add-on archive. The input is written as
// a ZIP file and unpacked into a fresh folder; the target aborts when a
// written path or any file lands outside that folder.
// fuzz-sources: src/core/ETZIP.cpp src/core/ETResolvedPath.cpp src/core/ETLogInfo.cpp
// fuzz-packages: quazip1-qt6
#include "ETZIP.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QString g_root;
QString g_base;
QString g_archive;
QString g_output;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// The folder holds exactly the names (nothing escaped into it).
void expectOnly(const QString& folder, const QStringList& names)
{
    QStringList found = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    found.sort();
    QStringList expected = names;
    expected.sort();
    if (found != expected)
        std::abort();
}

bool inside(const QString& path, const QString& folder)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return clean.startsWith(folder + QLatin1Char('/'));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    g_root = QDir::cleanPath(QFileInfo(dir.path()).canonicalFilePath());
    g_base = g_root + QStringLiteral("/base");
    g_archive = g_base + QStringLiteral("/input.zip");
    g_output = g_base + QStringLiteral("/out");
    if (!QDir().mkpath(g_base))
        std::abort();
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        QFile file(g_archive);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    if (!QDir().mkpath(g_output))
        std::abort();
    QStringList written;
    ETZIP::unzipAllFilesToDir(g_archive, g_output, &written);
    for (const QString& path : written) {
        if (!inside(path, g_output))
            std::abort();
    }
    QDirIterator it(g_output, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        // No link is ever written: it could lead anywhere.
        if (entry.isSymLink())
            std::abort();
    }
    expectOnly(g_root, {QStringLiteral("base")});
    expectOnly(g_base, {QStringLiteral("input.zip"), QStringLiteral("out")});
    if (!QDir(g_output).removeRecursively())
        std::abort();
    return 0;
}
