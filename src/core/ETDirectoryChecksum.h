#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

// The checksum list "checksum.txt" of a folder of an order CD: one line
// "V1.0-<number>" covering the regular, non-hidden files directly in the
// folder. Stateless; usable from any thread.
class ETDirectoryChecksum
{
public:
    // Writes "checksum.txt" for the folder's current files.
    static bool writeChecksum(const QDir& folder);
    // Whether the folder's files still match its "checksum.txt"; a folder
    // without the list passes.
    static bool verifyChecksum(const QDir& folder);

    // The CRC-16 (ISO 3309) of each covered file combined by exclusive or,
    // as a signed 16-bit number, combined with the program's mask.
    static int directoryChecksum(const QDir& folder);
    // The CRC-16 of the file's content; 0 when it cannot be opened.
    static quint16 fileChecksum(const QFileInfo& file);
    static QString checksumLine(const QDir& folder);
    // The text of the folder's "checksum.txt"; empty when it cannot be read.
    static QString readChecksumFile(const QDir& folder);

    static QString fileName() { return QStringLiteral("checksum.txt"); }
};
