// The local name of a file fetched from an address. The last segment of an
// address's path comes from a server or a drag, so it is never used as it
// stands: only letters, digits, '.', '_', ' ' and '-' stay (others become
// '_'), leading dots go, at most 100 characters remain, and the suffix must
// be one the caller can read. Anything else ("", ".", "..", "../x", an
// unknown suffix) gets the generated name "download.<fallback suffix>".
// The result never holds a folder separator; callers still make it unique
// in their folder.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class ETDownloadFileName
{
public:
    static constexpr int MaximumLength = 100;

    // knownSuffixes: readable suffixes without the dot, compared without
    // regard to case.
    static QString safeFileName(const QUrl& url, const QStringList& knownSuffixes,
                                const QString& fallbackSuffix = QStringLiteral("jpg"));
    // The same rules for a name that is not part of an address.
    static QString safeFileName(const QString& name, const QStringList& knownSuffixes,
                                const QString& fallbackSuffix = QStringLiteral("jpg"));
    // The character rules alone, for files of any kind: the last path segment
    // with disallowed characters replaced, leading dots and outer blanks
    // removed, cut to MaximumLength; fallbackName when nothing remains.
    static QString cleanedName(const QString& name, const QString& fallbackName);
    // The name given to files whose own name is unusable.
    static QString generatedName(const QString& suffix);
};
