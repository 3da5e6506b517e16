#include "ETAutoSimilarityCache.h"

namespace {

// The folder key and the two names; false for two folders. The folders are
// compared by their absolute paths: comparing them as folders resolves both
// paths on the disk, which the ranking's thousands of pairs cannot afford
// (a folder reached under two paths counts as two).
bool etSimilarityKeys(const QFileInfo& first, const QFileInfo& second, QString* folder, QString* a, QString* b)
{
    *folder = first.absolutePath();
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
    // The smaller name first.
    const bool inOrder = !(secondName < firstName);
    const QString& a = inOrder ? firstName : secondName;
    const QString& b = inOrder ? secondName : firstName;
    std::scoped_lock guard(m_lock);
    const auto names = m_folders.constFind(folder);
    if (names == m_folders.cend())
        return 0.0;
    const auto partners = names->constFind(a);
    return partners == names->cend() ? 0.0 : partners->value(b, 0.0);
}

void ETAutoSimilarityCache::store(const QString& folder, const QString& firstName, const QString& secondName,
                                  double distance)
{
    const bool inOrder = !(secondName < firstName);
    std::scoped_lock guard(m_lock);
    m_folders[folder][inOrder ? firstName : secondName][inOrder ? secondName : firstName] = distance;
}
