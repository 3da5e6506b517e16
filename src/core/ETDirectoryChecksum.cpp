/*
 * Computes one number over the files of a folder, writes it as a line of text into a list file
 * there, and later checks the folder against it. Writing and verifying both build the line with
 * checksumLine(), so they agree as long as that format and the mask stay the same.
 */
#include "ETDirectoryChecksum.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>

namespace {
// Mixed into every list so that a plain CRC of the files does not pass.
constexpr int ChecksumMask = 0x5a3c;
} // namespace

quint16 ETDirectoryChecksum::fileChecksum(const QFileInfo& file)
{
    QFile in(file.absoluteFilePath());
    if (!in.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << QStringLiteral("konnte %1 nicht öffnen").arg(file.fileName());
        return 0;
    }
    const qint64 size = in.size();
    // An empty file cannot be mapped; it and a file whose mapping fails are read into memory
    // below.
    if (size > 0) {
        if (const uchar* mapped = in.map(0, size))
            return qChecksum(QByteArrayView(mapped, size), Qt::ChecksumIso3309);
    }
    return qChecksum(QByteArrayView(in.readAll()), Qt::ChecksumIso3309);
}

int ETDirectoryChecksum::directoryChecksum(const QDir& folder)
{
    quint16 combined = 0;
    const QFileInfoList files = folder.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        // The list must not cover itself, or writing it would change the number it holds. Ignoring
        // case also skips "CHECKSUM.TXT".
        if (file.fileName().compare(fileName(), Qt::CaseInsensitive) == 0)
            continue;
        combined ^= fileChecksum(file);
    }
    // The sign is extended before the mask is applied: 0x8001 becomes -32767 and ends as -9667,
    // giving the line "V1.0--9667". A folder without covered files gives 23100.
    return int(qint16(combined)) ^ ChecksumMask;
}

QString ETDirectoryChecksum::checksumLine(const QDir& folder)
{
    return QStringLiteral("V1.0-%1").arg(directoryChecksum(folder));
}

bool ETDirectoryChecksum::writeChecksum(const QDir& folder)
{
    const QString line = checksumLine(folder);
    QSaveFile out(folder.absoluteFilePath(fileName()));
    const QByteArray bytes = line.toLatin1();
    // QSaveFile replaces the old list only on commit(), so a failed write leaves that one in
    // place.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        qWarning("konnte checksum.txt nicht schreiben");
        return false;
    }
    const QString path = folder.absoluteFilePath(fileName());
    QFile::setPermissions(path, QFile::permissions(path) & ~(QFile::WriteGroup | QFile::WriteOther));
    return true;
}

QString ETDirectoryChecksum::readChecksumFile(const QDir& folder)
{
    QFile in(folder.absoluteFilePath(fileName()));
    if (!in.open(QIODevice::ReadOnly)) {
        qWarning("konnte checksum.txt nicht lesen");
        return QString();
    }
    return QString::fromLatin1(in.readAll());
}

bool ETDirectoryChecksum::verifyChecksum(const QDir& folder)
{
    // Tested first, because a missing folder would otherwise pass like one without a list.
    if (!folder.exists()) {
        qWarning("Verzeichnis existiert nicht");
        return false;
    }
    const QString text = readChecksumFile(folder);
    if (text.isEmpty())
        return true;
    // The whole text must match, so even an added line break fails.
    return checksumLine(folder) == text;
}
