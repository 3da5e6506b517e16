#include "ETBackgroundJobSaveInBackground.h"

#include "ETRestoreSnapshot.h"

#include <QDir>
#include <QFileInfo>

ETBackgroundJobSaveInBackground::ETBackgroundJobSaveInBackground(std::unique_ptr<ETRestoreSnapshot> snapshot,
                                                                 const QString& folder, const QString& suffix,
                                                                 const QString& baseName)
    : ETBackgroundJob(1)
    , m_snapshot(std::move(snapshot))
    , m_folder(folder)
    , m_fileName(folder + QLatin1Char('/') + baseName + QLatin1Char('.') + suffix)
{
}

ETBackgroundJobSaveInBackground::~ETBackgroundJobSaveInBackground() = default;

void ETBackgroundJobSaveInBackground::run()
{
    if (!m_snapshot)
        return;
    // One level only: missing parents are not created.
    if (!QFileInfo(m_folder).isDir() && !QDir().mkdir(m_folder))
        return;
    // A failed save is dropped silently: the restore copy is not recorded.
    m_succeeded.store(m_snapshot->writeRestoreCopy(QFileInfo(m_fileName)));
    // The copy of the document is not needed any more.
    m_snapshot.reset();
}
