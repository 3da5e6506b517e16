// Shared set-up of the options-dialog tests: a private copy of the demo
// resources, an empty settings store per test, editions with chosen product
// lines, and edits of the copied configuration files.
#pragma once

#include "DemoResources.h"
#include "ZelkTest.h"

#include "ETAppearanceConfig.h"
#include "ETApplicationConfig.h"
#include "ETConfig.h"
#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETConfigMemory.h"
#include "ETConfigNetwork.h"
#include "ETKeyAccountManager.h"
#include "ETSecretStore.h"

#include <QFile>
#include <QList>
#include <QSettings>

#include <memory>

namespace PreferencesTestSupport {

inline QSettings* newStore()
{
    return new QSettings(QString::fromLatin1(ETConfig::OrganisationName),
                         QString::fromLatin1(ETConfig::ApplicationName));
}

// The text stored under the key; a null text when the key is missing.
inline QString stored(const QString& key)
{
    std::unique_ptr<QSettings> store(newStore());
    return store->contains(key) ? store->value(key).toString() : QString();
}

inline void store(const QString& key, const QString& value)
{
    std::unique_ptr<QSettings> settings(newStore());
    settings->setValue(key, value);
    settings->sync();
}

// The raw settings file.
inline QByteArray storeFile()
{
    std::unique_ptr<QSettings> settings(newStore());
    settings->sync();
    return ZelkTest::readFile(settings->fileName());
}

// Every preference group read again from the store.
inline void reloadGroups()
{
    ETConfigEditor::instance()->load();
    ETConfigGeneral::instance()->load();
    ETConfigMemory::instance()->load();
    ETConfigNetwork::instance()->load();
}

// An empty store, read into every preference group.
inline void emptyStore()
{
    {
        std::unique_ptr<QSettings> settings(newStore());
        settings->clear();
        settings->sync();
    }
    reloadGroups();
}

// The edition sells exactly the product lines of the flags.
inline void useEdition(const QList<int>& flags)
{
    ETKeyAccountManager* accounts = ETKeyAccountManager::instance();
    accounts->clearKeyAccounts();
    for (int i = 0; i < flags.size(); ++i)
        accounts->addKeyAccount(5101 + i, flags.at(i), i + 1);
}

// The demo edition's product lines and one for canvas.
inline QList<int> allProductLines()
{
    return {1, 2, 4, 8, 32, 128, 256};
}

// Replaces a text in a copied resource file; false when it is not there.
inline bool editResource(const QString& resources, const QString& name, const QByteArray& from,
                         const QByteArray& to)
{
    const QString path = resources + QLatin1Char('/') + name;
    QByteArray text = ZelkTest::readFile(path);
    if (!text.contains(from))
        return false;
    text.replace(from, to);
    return QFile::remove(path) && ZelkTest::writeFile(path, text);
}

// The demo resources with the keyring kept in memory; empty on failure.
inline QString useDemoResources()
{
    const QString resources = DemoResources::useCopy();
    if (resources.isEmpty())
        return resources;
    ETSecretStore::instance()->useMemoryBackend();
    ETAppearanceConfig::instance()->load();
    ETApplicationConfig::instance()->load();
    return resources;
}

} // namespace PreferencesTestSupport
