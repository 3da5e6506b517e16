#pragma once

#include <QObject>
#include <QStringList>

// The recently used project files, newest first.
class ETRecentFilesManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxFiles = 10;

    static ETRecentFilesManager* instance();

    // Puts a project path at the top of the list.
    void addFile(const QString& path);
    QStringList files() const { return m_files; }

signals:
    void filesChanged();

private:
    ETRecentFilesManager() = default;

    QStringList m_files;
};
