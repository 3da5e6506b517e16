// The measured distances of picture pairs for the rest of the process, so
// that a second assistant run or filter over the same folder measures
// nothing again. Only pairs of files in one folder are kept. Each file (its
// folder and name) gets a number once; a pair is kept under its two
// numbers, so that looking up the pairs of a cluster (thousands a run)
// hashes no names. A distance of 0 reads back like a missing one. One
// reader-writer lock guards it: the ranking's jobs look up on several
// threads at once.
#pragma once

#include <QFileInfo>
#include <QHash>
#include <QString>

#include <shared_mutex>

class ETAutoSimilarityCache
{
public:
    static ETAutoSimilarityCache* instance();

    // The stored distance, 0.0 when none (always for two folders).
    double lookup(const QFileInfo& first, const QFileInfo& second);
    void store(const QFileInfo& first, const QFileInfo& second, double distance);
    // The file's number, given by its folder's absolute path and its name:
    // the same for the rest of the process, never 0.
    quint32 fileNumber(const QString& folder, const QString& name);
    // The same look-up and storing for two files of one folder by their
    // numbers.
    double lookup(quint32 first, quint32 second);
    void store(quint32 first, quint32 second, double distance);

private:
    ETAutoSimilarityCache() = default;

    // The same for two files of one folder given by the folder's absolute
    // path and their names.
    double lookup(const QString& folder, const QString& firstName, const QString& secondName);
    void store(const QString& folder, const QString& firstName, const QString& secondName, double distance);
    // The pair's key, the same in either order.
    static quint64 pairKey(quint32 first, quint32 second);
    // The file's number, 0 when it has none; the caller holds the lock.
    quint32 numberLocked(const QString& folder, const QString& name) const;
    quint32 numberLockedMade(const QString& folder, const QString& name);

    std::shared_mutex m_lock;
    // Folder, then name: the file's number.
    QHash<QString, QHash<QString, quint32>> m_numbers;
    quint32 m_lastNumber = 0;
    QHash<quint64, double> m_distances;
};
