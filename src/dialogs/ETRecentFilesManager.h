#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

// The recently used project files, newest first.
class ETMenu;

class ETRecentFilesManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxFiles = 10;

    static ETRecentFilesManager* instance();

    // Puts a project path at the top of the list.
    void addFile(const QString& path);
    QStringList files() const { return m_files; }
    // The menu of the recent files (one entry per file, its path as the
    // entry's data), rebuilt whenever the list changes; owned here.
    ETMenu* recentFilesMenu();

signals:
    void filesChanged();

private:
    ETRecentFilesManager() = default;
    void rebuildMenu();

    QStringList m_files;
    QPointer<ETMenu> m_menu;
};
