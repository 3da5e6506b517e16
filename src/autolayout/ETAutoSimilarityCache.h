// The measured distances of picture pairs for the rest of the process, so
// that a second assistant run or filter over the same folder measures
// nothing again. Only pairs of files in one folder are kept, under the
// folder and then the two names, the smaller name first. A distance of 0
// reads back like a missing one. One lock guards it: the ranking's jobs
// measure on several threads at once.
#pragma once

#include <QFileInfo>
#include <QHash>
#include <QString>

#include <mutex>

class ETAutoSimilarityCache
{
public:
    static ETAutoSimilarityCache* instance();

    // The stored distance, 0.0 when none (always for two folders).
    double lookup(const QFileInfo& first, const QFileInfo& second);
    void store(const QFileInfo& first, const QFileInfo& second, double distance);
    // The same for two files of one folder given by the folder's absolute
    // path and their names, as a caller that read them once passes them.
    double lookup(const QString& folder, const QString& firstName, const QString& secondName);
    void store(const QString& folder, const QString& firstName, const QString& secondName, double distance);

private:
    ETAutoSimilarityCache() = default;

    std::mutex m_lock;
    QHash<QString, QHash<QString, QHash<QString, double>>> m_folders;
};
