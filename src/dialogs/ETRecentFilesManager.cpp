#include "ETRecentFilesManager.h"

#include "ETMenu.h"

#include <QAction>
#include <QFileInfo>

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
    rebuildMenu();
    emit filesChanged();
}

ETMenu* ETRecentFilesManager::recentFilesMenu()
{
    if (!m_menu) {
        m_menu = new ETMenu;
        rebuildMenu();
    }
    return m_menu;
}

void ETRecentFilesManager::rebuildMenu()
{
    if (!m_menu)
        return;
    m_menu->clear();
    for (const QString& path : m_files) {
        QAction* action = m_menu->addAction(QFileInfo(path).fileName());
        action->setData(path);
    }
}
