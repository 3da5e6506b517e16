#include "ETAutoSimilarityCache.h"

#include <utility>

namespace {

// The folder key and the two names in order; false for two folders. The
// folders are compared by their absolute paths: comparing them as folders
// resolves both paths on the disk, which the ranking's thousands of pairs
// cannot afford (a folder reached under two paths counts as two).
bool etSimilarityKeys(const QFileInfo& first, const QFileInfo& second, QString* folder, QString* a, QString* b)
{
    *folder = first.absolutePath();
    if (*folder != second.absolutePath())
        return false;
    *a = first.fileName();
    *b = second.fileName();
    if (*b < *a)
        std::swap(*a, *b);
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
    std::scoped_lock guard(m_lock);
    return m_folders.value(folder).value(a).value(b, 0.0);
}

void ETAutoSimilarityCache::store(const QFileInfo& first, const QFileInfo& second, double distance)
{
    QString folder, a, b;
    if (!etSimilarityKeys(first, second, &folder, &a, &b))
        return;
    std::scoped_lock guard(m_lock);
    m_folders[folder][a][b] = distance;
}
