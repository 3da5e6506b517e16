/*
 * Turns a wanted path into one that neither the disk nor an earlier answer occupies.
 * uniqueFileInfo() tries numbered candidates and records the winner in m_handedOut; release()
 * drops the records below a folder and giveBack() drops a single one. They share that set under
 * one mutex, so testing a name and reserving it are one step, and two threads cannot get the same
 * name from one instance.
 */
#include "ETUniqueFileName.h"

#include <QDir>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <limits>

namespace {
// Generated names keep at most this many characters of the base name.
constexpr int MaximumBaseLength = 50;
}

ETUniqueFileName* ETUniqueFileName::instance()
{
    static ETUniqueFileName* names = new ETUniqueFileName();
    return names;
}

ETUniqueFileName::ETUniqueFileName()
    : m_numbered(QRegularExpression::anchoredPattern(QStringLiteral("(.*)_(\\d+)")))
{
}

QFileInfo ETUniqueFileName::uniqueFileInfo(const QFileInfo& wanted)
{
    std::scoped_lock lock(m_mutex);
    const QString wholeBase = wanted.completeBaseName().left(MaximumBaseLength);
    QString base = wholeBase;
    qint64 number = 1;
    // The pattern covers the whole base and its first group is greedy, so only the last number
    // splits off: "a_1_2" gives "a_1" and 2.
    const QRegularExpressionMatch match = m_numbered.match(base);
    if (match.hasMatch()) {
        bool ok = false;
        const qint64 trailing = match.captured(2).toLongLong(&ok);
        // A number too long to count on stays part of the base.
        if (ok && trailing < std::numeric_limits<qint64>::max()) {
            base = match.captured(1);
            number = trailing;
        }
    }
    const QString folder = wanted.absolutePath();
    const QString suffix = wanted.suffix();
    QFileInfo candidate(wanted.absoluteFilePath());
    // A dangling link does not count as existing but still occupies the name, hence isSymLink().
    // For a taken "photo_7.jpg" the first round builds that same name again and the second one
    // "photo_8.jpg".
    while (candidate.exists() || candidate.isSymLink() || m_handedOut.contains(candidate.absoluteFilePath())) {
        candidate = QFileInfo(QStringLiteral("%1/%2_").arg(folder, base) + QString::number(number)
                              + QStringLiteral(".%1").arg(suffix));
        if (number == std::numeric_limits<qint64>::max()) {
            // The trailing number cannot go higher: count on behind the
            // whole name instead ("name_9223372036854775807_1").
            base = wholeBase;
            number = 1;
        } else {
            ++number;
        }
    }
    m_handedOut.insert(candidate.absoluteFilePath());
    return candidate;
}

void ETUniqueFileName::release(const QString& folder)
{
    std::scoped_lock lock(m_mutex);
    // The closing slash keeps a release of "/out/1" from freeing names in "/out/10".
    QStringList prefixes{QDir::cleanPath(QDir(folder).absolutePath()) + QLatin1Char('/')};
    const QString canonical = QDir(folder).canonicalPath();
    if (!canonical.isEmpty())
        prefixes << canonical + QLatin1Char('/');
    for (auto it = m_handedOut.begin(); it != m_handedOut.end();) {
        const bool inside = std::any_of(prefixes.cbegin(), prefixes.cend(), [&it](const QString& prefix) {
            return it->startsWith(prefix);
        });
        it = inside ? m_handedOut.erase(it) : std::next(it);
    }
}

void ETUniqueFileName::giveBack(const QFileInfo& file)
{
    std::scoped_lock lock(m_mutex);
    // A new QFileInfo, since the caller's may hold a cached answer from before.
    const QFileInfo current(file.absoluteFilePath());
    if (!current.exists() && !current.isSymLink())
        m_handedOut.remove(current.absoluteFilePath());
}
