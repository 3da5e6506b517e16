// Unpacks ZIP archives (add-on packages) into a folder. Entries that would
// land outside the folder (absolute names, "..", backslashes, drive letters,
// or a way through a symbolic link already in the folder) and symbolic links
// are refused; an archive writes at most 1 GiB, and one of more than
// MaximumEntries entries nothing. Each file is written new and renamed over
// what stood at its name, which is replaced, never written through.
#pragma once

#include <QString>
#include <QStringList>

class ETZIP
{
public:
    // Writes every entry of the archive below the folder, replacing existing
    // files; appends each output file's absolute path to the list when one is
    // given (also when the file could not be written). Answers whether at
    // least one file was written.
    static bool unzipAllFilesToDir(const QString& zipFile, const QString& targetDir,
                                   QStringList* writtenFiles = nullptr);

    // Whether an entry name stays inside the target folder.
    static bool isSafeEntryName(const QString& name);

    static constexpr qint64 MaximumArchiveBytes = qint64(1) << 30;
    // Far more files than any package brings.
    static constexpr int MaximumEntries = 10000;
};
