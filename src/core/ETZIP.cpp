#include "ETZIP.h"

#include "ETLogInfo.h"
#include "ETResolvedPath.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <cstdio>

namespace {

// Whether the folder (relative to the root, "." or empty for the root
// itself) lies inside the root with the links already there followed.
bool zipFolderStaysInside(const QString& root, const QString& relativeFolder)
{
    if (relativeFolder.isEmpty() || relativeFolder == QLatin1String("."))
        return true;
    const QString resolvedRoot = ETResolvedPath::of(root);
    const QString resolved = ETResolvedPath::of(QDir::cleanPath(root + QLatin1Char('/') + relativeFolder));
    return !resolvedRoot.isEmpty() && !resolved.isEmpty()
           && (resolved == resolvedRoot || ETResolvedPath::isBelow(resolved, resolvedRoot));
}

} // namespace

bool ETZIP::isSafeEntryName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QChar(0)))
        return false;
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (drive.match(name).hasMatch())
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part == QLatin1String(".."))
            return false;
    }
    return true;
}

bool ETZIP::unzipAllFilesToDir(const QString& zipFile, const QString& targetDir, QStringList* writtenFiles)
{
    const QDir target(targetDir);
    const QString root = QDir::cleanPath(target.absolutePath());
    qCDebug(zelkLog).noquote()
        << QStringLiteral("ETZIP::unzipAllFilesToDir extract file %1 to dir %2").arg(zipFile, root);

    QuaZip zip(zipFile);
    if (!zip.open(QuaZip::mdUnzip)) {
        qWarning().noquote() << QStringLiteral("ETZIP::unzipAllFilesToDir could not open %1. QuaZip error: %2")
                                    .arg(zipFile)
                                    .arg(zip.getZipError());
        return false;
    }

    // An archive of more entries than any package holds is refused before
    // anything is written: each entry costs its file.
    if (zip.getEntriesCount() > MaximumEntries) {
        qWarning().noquote() << QStringLiteral("ETZIP::unzipAllFilesToDir %1 holds more than %2 entries")
                                    .arg(zipFile)
                                    .arg(MaximumEntries);
        zip.close();
        return false;
    }

    bool written = false;
    bool failed = false;
    qint64 totalBytes = 0;
    int entries = 0;
    for (bool more = zip.goToFirstFile(); more && !failed; more = zip.goToNextFile()) {
        if (++entries > MaximumEntries) {
            qWarning().noquote() << QStringLiteral("ETZIP::unzipAllFilesToDir %1 holds more than %2 entries")
                                        .arg(zipFile)
                                        .arg(MaximumEntries);
            failed = true;
            break;
        }
        const QString name = zip.getCurrentFileName();
        QuaZipFileInfo64 info;
        zip.getCurrentFileInfo(&info);
        if (!isSafeEntryName(name) || info.isSymbolicLink()) {
            qWarning().noquote() << QStringLiteral("ETZIP::unzipAllFilesToDir refused entry %1 of %2").arg(name, zipFile);
            continue;
        }
        const QString outPath = QDir::cleanPath(root + QLatin1Char('/') + name);
        if (!outPath.startsWith(root + QLatin1Char('/'))) {
            qWarning().noquote() << QStringLiteral("ETZIP::unzipAllFilesToDir refused entry %1 of %2").arg(name, zipFile);
            continue;
        }
        // The folder the entry goes into must stay inside the target also
        // when symbolic links already in the target are followed (a link
        // "sub" to a folder elsewhere would take "sub/x" there).
        const QString entryFolder = name.endsWith(QLatin1Char('/')) ? name.chopped(1) : QFileInfo(name).path();
        if (!zipFolderStaysInside(root, entryFolder)) {
            qWarning().noquote() << QStringLiteral("ETZIP::unzipAllFilesToDir refused entry %1 of %2").arg(name, zipFile);
            continue;
        }
        if (name.endsWith(QLatin1Char('/'))) {
            // A folder entry: only the folder is made.
            if (!QDir().mkpath(outPath)) {
                failed = true;
            }
            continue;
        }
        if (!QDir().mkpath(QFileInfo(outPath).absolutePath())) {
            qWarning().noquote() << QStringLiteral("ETZIP::unzipAllFilesToDir could not create the folder of %1").arg(outPath);
            failed = true;
            break;
        }
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::ReadOnly)) {
            qWarning().noquote() << QStringLiteral("ETZIP::unzipAllFilesToDir could not read entry %1 of %2").arg(name, zipFile);
            if (writtenFiles)
                writtenFiles->append(outPath);
            continue;
        }
        // Written as a new file beside the target and renamed over it: what
        // stood there (a link, a hard link to a file elsewhere, a FIFO, a
        // file of another owner) is replaced, never written through, and a
        // file that cannot be written whole leaves the old one as it was.
        QTemporaryFile out(QFileInfo(outPath).absolutePath() + QStringLiteral("/.zelk-addon-XXXXXX"));
        if (out.open()) {
            bool complete = true;
            char buffer[64 * 1024];
            for (;;) {
                const qint64 got = entry.read(buffer, sizeof buffer);
                if (got <= 0) {
                    complete = got == 0;
                    break;
                }
                totalBytes += got;
                if (totalBytes > MaximumArchiveBytes || out.write(buffer, got) != got) {
                    complete = false;
                    failed = totalBytes > MaximumArchiveBytes;
                    break;
                }
            }
            complete = complete && out.flush()
                && out.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)
                && ::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(outPath).constData()) == 0;
            if (complete) {
                out.setAutoRemove(false);
                written = true;
            } else {
                qWarning().noquote() << QStringLiteral("ETZIP::unzipAllFilesToDir could not write %1").arg(outPath);
            }
        } else {
            qWarning().noquote() << QStringLiteral("ETZIP::unzipAllFilesToDir could not write %1").arg(outPath);
        }
        if (writtenFiles)
            writtenFiles->append(outPath);
        entry.close();
    }
    zip.close();
    if (failed) {
        if (totalBytes > MaximumArchiveBytes)
            qWarning().noquote() << QStringLiteral("ETZIP::unzipAllFilesToDir %1 holds more than 1 GiB").arg(zipFile);
        return false;
    }
    return written;
}
