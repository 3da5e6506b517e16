#include "ETAutoSimilarityCache.h"

#include <QDir>

namespace {

// The folder key and the two names in order; false for two folders.
bool etSimilarityKeys(const QFileInfo& first, const QFileInfo& second, QString* folder, QString* a, QString* b)
{
    if (first.absoluteDir() != second.absoluteDir())
        return false;
    *folder = first.absoluteDir().path();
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
