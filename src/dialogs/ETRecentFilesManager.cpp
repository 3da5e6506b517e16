#include "ETRecentFilesManager.h"

#include "ETActionRegistry.h"
#include "ETConfigGeneral.h"
#include "ETMenu.h"

#include <QAction>
#include <QFileInfo>

namespace {

// The "Öffnen" action of the action registry.
constexpr int RecentFilesOpenAction = 112;

} // namespace

ETRecentFilesManager* ETRecentFilesManager::instance()
{
    static ETRecentFilesManager* manager = new ETRecentFilesManager;
    return manager;
}

ETRecentFilesManager::ETRecentFilesManager()
    : m_settings(ETConfigGeneral::instance())
    , m_recentFiles(std::make_unique<QMap<int, QString>>())
    , m_menu(std::make_unique<ETMenu>())
{
    // Keys are read one by one: the background keys begin with the recent
    // prefix too, so a scan by prefix would mix the two lists.
    m_settings->openSettings();
    m_backgroundFiles = loadList(m_backgroundPrefix);
    // A restore copy is listed among the background saves only (an earlier
    // version listed one opened among the recent projects as well).
    for (const QString& path : loadList(m_recentPrefix)) {
        if (!m_backgroundFiles.contains(path))
            m_recentFiles->insert(int(m_recentFiles->size()), path);
    }
    m_settings->closeSettings();
    storeSettings(true);
}

ETRecentFilesManager::~ETRecentFilesManager() = default;

QStringList ETRecentFilesManager::loadList(const QString& prefix)
{
    QStringList files;
    for (int position = 0; position < m_maximum; ++position) {
        const QString key = prefix + QString::number(position);
        if (!m_settings->contains(key))
            break;
        const QString path = m_settings->stringValue(key, QString());
        if (QFileInfo(path).isFile())
            files.append(path);
    }
    return files;
}

void ETRecentFilesManager::storeSettings(bool rebuildMenu)
{
    m_settings->openSettings();
    for (int position = 0; position < m_maximum; ++position) {
        if (m_settings->contains(recentKey(position)))
            m_settings->remove(recentKey(position));
        m_settings->remove(backgroundKey(position));
    }
    for (auto it = m_recentFiles->cbegin(); it != m_recentFiles->cend(); ++it)
        m_settings->setValue(recentKey(it.key()), it.value());
    for (int position = 0; position < m_backgroundFiles.size(); ++position)
        m_settings->setValue(backgroundKey(position), m_backgroundFiles.at(position));
    m_settings->closeSettings();
    if (rebuildMenu)
        updateMenu();
}

QStringList ETRecentFilesManager::currentList(const QString& prefix, const QStringList& held)
{
    // Another running copy of the program may have put its files at the
    // top since this list was read: the store's list goes on, then what
    // this copy holds beside it.
    m_settings->openSettings();
    QStringList files = loadList(prefix);
    m_settings->closeSettings();
    for (const QString& file : held) {
        if (!files.contains(file))
            files << file;
    }
    return files;
}

void ETRecentFilesManager::addFile(const QString& path)
{
    // A restore copy is listed among the background saves only.
    if (m_backgroundFiles.contains(path))
        return;
    auto files = std::make_unique<QMap<int, QString>>();
    files->insert(0, path);
    const QStringList current = currentList(m_recentPrefix, m_recentFiles->values());
    for (const QString& old : current) {
        if (files->size() >= m_maximum)
            break;
        // Compared as written: two spellings of one file are two entries.
        if (old == path || !QFileInfo(old).isFile())
            continue;
        files->insert(files->size(), old);
    }
    m_recentFiles = std::move(files);
    storeSettings(true);
}

void ETRecentFilesManager::addBackgroundFile(const QString& path)
{
    m_backgroundFiles = currentList(m_backgroundPrefix, m_backgroundFiles);
    m_backgroundFiles.removeAll(path);
    m_backgroundFiles.prepend(path);
    while (m_backgroundFiles.size() > m_maximum)
        m_backgroundFiles.removeLast();
    storeSettings(false);
}

QString ETRecentFilesManager::menuText(const QString& path)
{
    // A menu takes "&" for the mark of its shortcut letter: "&&" shows one.
    return QString(path).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

ETMenu* ETRecentFilesManager::updateMenu()
{
    m_menu->clear();
    bool added = false;
    for (auto it = m_recentFiles->cbegin(); it != m_recentFiles->cend(); ++it) {
        QAction* action =
            m_menu->addAction(QStringLiteral("%1 %2").arg(QString::number(it.key() + 1), menuText(it.value())));
        action->setData(it.value());
        added = true;
    }
    if (!m_backgroundFiles.isEmpty()) {
        m_menu->addSeparator();
        for (const QString& path : std::as_const(m_backgroundFiles)) {
            QAction* action = m_menu->addAction(QStringLiteral("- %1").arg(menuText(path)));
            action->setData(path);
            added = true;
        }
    }
    if (added)
        m_menu->addSeparator();
    m_menu->addAction(ETActionRegistry::instance()->getAction(RecentFilesOpenAction));
    return m_menu.get();
}
