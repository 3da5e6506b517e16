#include "ETRecentFilesManager.h"

ETRecentFilesManager* ETRecentFilesManager::instance()
{
    static ETRecentFilesManager* manager = new ETRecentFilesManager;
    return manager;
}

void ETRecentFilesManager::addFile(const QString& path)
{
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > MaxFiles)
        m_files.removeLast();
    emit filesChanged();
}
