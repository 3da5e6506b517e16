/*
 * Turns a name from a URL or other text into a plain file name. Both public paths share one
 * cleaning step; safeFileName() then also demands a known suffix and otherwise returns a generated
 * name, while cleanedName() falls back only when nothing is left.
 */
#include "ETDownloadFileName.h"

namespace {

// ASCII letters and digits only, so an umlaut is replaced too.
bool etDownloadNameCharacterAllowed(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'.'
        || u == u'_' || u == u' ' || u == u'-';
}

// The last path segment, whatever separator the text uses, with disallowed
// characters replaced and leading dots and outer blanks removed.
QString etCleanDownloadName(const QString& name)
{
    // Cuts at both kinds of separator: "a/b\c.jpg" becomes "c.jpg", and a text ending in a
    // separator becomes empty.
    QString cleaned = name.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    for (QChar& c : cleaned) {
        if (!etDownloadNameCharacterAllowed(c))
            c = QLatin1Char('_');
    }
    // Dots and blanks go in one loop, since removing one can expose the other, as in ". .x".
    while (cleaned.startsWith(QLatin1Char('.')) || cleaned.startsWith(QLatin1Char(' ')))
        cleaned.remove(0, 1);
    while (cleaned.endsWith(QLatin1Char(' ')))
        cleaned.chop(1);
    return cleaned;
}

} // namespace

QString ETDownloadFileName::generatedName(const QString& suffix)
{
    return QStringLiteral("download.") + suffix;
}

QString ETDownloadFileName::safeFileName(const QUrl& url, const QStringList& knownSuffixes,
                                         const QString& fallbackSuffix)
{
    // Decoded first, so that an escaped backslash is cut as a separator in the cleaning.
    return safeFileName(url.fileName(QUrl::FullyDecoded), knownSuffixes, fallbackSuffix);
}

QString ETDownloadFileName::cleanedName(const QString& name, const QString& fallbackName)
{
    // The fallback is returned as given, neither cleaned nor shortened.
    const QString cleaned = etCleanDownloadName(name);
    return cleaned.isEmpty() ? fallbackName : cleaned.left(MaximumLength);
}

QString ETDownloadFileName::safeFileName(const QString& name, const QStringList& knownSuffixes,
                                         const QString& fallbackSuffix)
{
    QString cleaned = etCleanDownloadName(name);
    const int dot = cleaned.lastIndexOf(QLatin1Char('.'));
    // No dot gives -1, so a name without a suffix ends here.
    if (dot <= 0)
        return generatedName(fallbackSuffix);
    const QString suffix = cleaned.mid(dot + 1);
    if (suffix.isEmpty() || !knownSuffixes.contains(suffix, Qt::CaseInsensitive))
        return generatedName(fallbackSuffix);

    // A long name is cut before its suffix, so the suffix stays.
    if (cleaned.size() > MaximumLength) {
        // The 1 leaves room for the dot, so the result has exactly MaximumLength characters.
        const QString base = cleaned.left(MaximumLength - suffix.size() - 1);
        cleaned = base + QLatin1Char('.') + suffix;
    }
    return cleaned;
}
