#pragma once

#include "ETBackgroundJob.h"

#include <QString>

#include <memory>

class ETRestoreSnapshot;

// Writes the restore copy of the open project on a worker thread: the file
// "restore.<suffix>" in the restore folder, replacing the previous copy.
class ETBackgroundJobSaveInBackground : public ETBackgroundJob
{
    Q_OBJECT
public:
    // The folder is created (one level) when it is missing. The file is
    // "<folder>/<baseName>.<suffix>".
    ETBackgroundJobSaveInBackground(std::unique_ptr<ETRestoreSnapshot> snapshot, const QString& folder,
                                    const QString& suffix, const QString& baseName = QStringLiteral("restore"));
    ~ETBackgroundJobSaveInBackground() override;

    // The restore file ("<folder>/restore.<suffix>" unless named otherwise).
    QString fileName() const { return m_fileName; }
    // Read after jobDone: whether the copy was written.
    bool succeeded() const { return m_succeeded.load(); }

protected:
    void run() override;

private:
    std::unique_ptr<ETRestoreSnapshot> m_snapshot;
    const QString m_folder;
    const QString m_fileName;
    std::atomic<bool> m_succeeded{false};
};
