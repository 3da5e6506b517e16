/*
 * Remembers the distances of picture pairs for use from several threads. A file gets a number by
 * folder and name, and a distance is kept under the two numbers, so callers that fetch
 * fileNumber() once can look up pairs without handling strings. Lookups share the lock; whatever
 * adds a number or a distance holds it alone.
 */
#include "ETAutoSimilarityCache.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace {

// The folder key and the two names; false for two folders. The folders are
// compared by their absolute paths: comparing them as folders resolves both
// paths on the disk, which the ranking's thousands of pairs cannot afford
// (a folder reached under two paths counts as two).
bool etSimilarityKeys(const QFileInfo& first, const QFileInfo& second, QString* folder, QString* a, QString* b)
{
    *folder = first.absolutePath();
    // Pairs from different folders are neither stored nor found; their lookup gives 0.0, as for an
    // unknown pair.
    if (*folder != second.absolutePath())
        return false;
    *a = first.fileName();
    *b = second.fileName();
    return true;
}

} // namespace

ETAutoSimilarityCache* ETAutoSimilarityCache::instance()
{
    static ETAutoSimilarityCache* cache = new ETAutoSimilarityCache;
    return cache;
}

double ETAutoSimilarityCache::lookup(const QFileInfo& first, const QFileInfo& second)
{
    QString folder, a, b;
    if (!etSimilarityKeys(first, second, &folder, &a, &b))
        return 0.0;
    return lookup(folder, a, b);
}

void ETAutoSimilarityCache::store(const QFileInfo& first, const QFileInfo& second, double distance)
{
    QString folder, a, b;
    if (!etSimilarityKeys(first, second, &folder, &a, &b))
        return;
    store(folder, a, b, distance);
}

double ETAutoSimilarityCache::lookup(const QString& folder, const QString& firstName, const QString& secondName)
{
    std::shared_lock guard(m_lock);
    const quint32 first = numberLocked(folder, firstName);
    const quint32 second = numberLocked(folder, secondName);
    if (first == 0 || second == 0)
        return 0.0;
    return std::as_const(m_distances).value(pairKey(first, second), 0.0);
}

void ETAutoSimilarityCache::store(const QString& folder, const QString& firstName, const QString& secondName,
                                  double distance)
{
    std::unique_lock guard(m_lock);
    // Either name may be numbered first, which does not matter because pairKey() ignores the
    // order.
    m_distances.insert(pairKey(numberLockedMade(folder, firstName), numberLockedMade(folder, secondName)), distance);
}

quint32 ETAutoSimilarityCache::fileNumber(const QString& folder, const QString& name)
{
    {
        std::shared_lock guard(m_lock);
        if (const quint32 number = numberLocked(folder, name))
            return number;
    }
    // The shared lock is released before this one is taken, so another thread may have numbered
    // the name meanwhile; numberLockedMade() therefore looks again.
    std::unique_lock guard(m_lock);
    return numberLockedMade(folder, name);
}

double ETAutoSimilarityCache::lookup(quint32 first, quint32 second)
{
    std::shared_lock guard(m_lock);
    return std::as_const(m_distances).value(pairKey(first, second), 0.0);
}

void ETAutoSimilarityCache::store(quint32 first, quint32 second, double distance)
{
    std::unique_lock guard(m_lock);
    m_distances.insert(pairKey(first, second), distance);
}

quint64 ETAutoSimilarityCache::pairKey(quint32 first, quint32 second)
{
    // The smaller number goes into the upper 32 bits, so both orders give one key: 7 and 3, like 3
    // and 7, make 3 * 2^32 + 7 = 12884901895.
    return (quint64(std::min(first, second)) << 32) | std::max(first, second);
}

quint32 ETAutoSimilarityCache::numberLocked(const QString& folder, const QString& name) const
{
    // Searches without inserting, so a shared lock is enough; 0 means the file has no number yet.
    const auto names = m_numbers.constFind(folder);
    return names == m_numbers.cend() ? 0 : names->value(name, 0);
}

quint32 ETAutoSimilarityCache::numberLockedMade(const QString& folder, const QString& name)
{
    // Inserts missing entries, so the caller must hold the lock alone. A new name starts at 0 and
    // takes the next number at once.
    quint32& number = m_numbers[folder][name];
    if (number == 0)
        number = ++m_lastNumber;
    return number;
}
