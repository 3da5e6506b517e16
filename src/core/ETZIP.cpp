#include "ETZIP.h"

#include "ETLogInfo.h"
#include "ETResolvedPath.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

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

    bool written = false;
    bool failed = false;
    qint64 totalBytes = 0;
    for (bool more = zip.goToFirstFile(); more && !failed; more = zip.goToNextFile()) {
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
        // A link left in the folder is replaced, never written through.
        const QFileInfo existing(outPath);
        if (existing.isSymLink())
            QFile::remove(outPath);
        QFile out(outPath);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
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
            out.close();
            if (complete) {
                out.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
                written = true;
            } else {
                qWarning().noquote() << QStringLiteral("ETZIP::unzipAllFilesToDir could not write %1").arg(outPath);
                out.remove();
            }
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
