#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class ETConfigGeneral;
class ETMenu;

// The last five projects opened or saved and the last five files saved in
// the background, newest first, kept in the settings store across runs
// ("recent.file.<n>" and "recent.file.saveinbackground<n>"), and the
// recent-files menu of the open button. A file added goes on top of the
// list as the store holds it then, so that the files another running copy
// of the program added stay.
class ETRecentFilesManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxFiles = 5;

    static ETRecentFilesManager* instance();

    // Loads both lists from the store (up to the first missing position,
    // dropping files that no longer exist) and writes them back at once.
    ETRecentFilesManager();
    ~ETRecentFilesManager() override;

    // Puts a project at the top of the recent list.
    void addFile(const QString& path);
    // Puts a background-saved file at the top of its list; the menu shows it
    // only after its next refill.
    void addBackgroundFile(const QString& path);
    // Writes both lists to the store, refilling the menu when asked.
    void storeSettings(bool rebuildMenu);
    // Refills the menu and returns it.
    ETMenu* updateMenu();

    // The recent projects, position 0 first.
    QStringList files() const { return m_recentFiles->values(); }
    QStringList backgroundFiles() const { return m_backgroundFiles; }
    ETMenu* menu() const { return m_menu.get(); }

private:
    QString recentKey(int position) const { return m_recentPrefix + QString::number(position); }
    QString backgroundKey(int position) const { return m_backgroundPrefix + QString::number(position); }
    // The existing files of the keys prefix + 0, 1, ... up to the first key
    // the store does not hold.
    QStringList loadList(const QString& prefix);
    // The path as a menu shows it.
    static QString menuText(const QString& path);
    // The list of the prefix as the store holds it now (another copy of the
    // program may have written it), followed by the held files it lacks.
    QStringList currentList(const QString& prefix, const QStringList& held);

    ETConfigGeneral* m_settings;
    const QString m_recentPrefix = QStringLiteral("recent.file.");
    const int m_maximum = MaxFiles;
    std::unique_ptr<QMap<int, QString>> m_recentFiles;
    QStringList m_backgroundFiles;
    const QString m_backgroundPrefix = QStringLiteral("recent.file.saveinbackground");
    std::unique_ptr<ETMenu> m_menu;
};
