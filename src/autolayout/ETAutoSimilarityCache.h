// The measured distances of picture pairs for the rest of the process, so
// that a second assistant run or filter over the same folder measures
// nothing again. Only pairs of files in one folder are kept, under the
// folder and then the two names, the smaller name first. A distance of 0
// reads back like a missing one. One lock guards it: the ranking's jobs
// measure on several threads at once.
#pragma once

#include <QFileInfo>
#include <QMap>
#include <QString>

#include <mutex>

class ETAutoSimilarityCache
{
public:
    static ETAutoSimilarityCache* instance();

    // The stored distance, 0.0 when none (always for two folders).
    double lookup(const QFileInfo& first, const QFileInfo& second);
    void store(const QFileInfo& first, const QFileInfo& second, double distance);

private:
    ETAutoSimilarityCache() = default;

    std::mutex m_lock;
    QMap<QString, QMap<QString, QMap<QString, double>>> m_folders;
};
