// Direct access to the test run's private settings store, to put values in
// place before a preference group reads them and to check what it wrote.
#pragma once

#include "ETConfig.h"
#include "ZelkTest.h"

#include <QSettings>

namespace PreferenceTestSupport {

inline QSettings* store()
{
    static QSettings* settings = new QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                               QString::fromLatin1(ETConfig::OrganisationName),
                                               QString::fromLatin1(ETConfig::ApplicationName));
    settings->sync();
    return settings;
}

inline void put(const QString& key, const QVariant& value)
{
    store()->setValue(key, value);
    store()->sync();
}

// The program started by a test asks nothing at its start: no update
// question, no tip of the day.
inline void askNothingAtStart()
{
    put(QStringLiteral("showWarningLastUpdate"), QStringLiteral("0"));
    put(QStringLiteral("showTipOfTheDay"), QStringLiteral("0"));
}

inline void drop(const QString& key)
{
    store()->remove(key);
    store()->sync();
}

inline void clear()
{
    store()->clear();
    store()->sync();
}

// The stored value as the file holds it (a fresh process reads text).
inline QVariant stored(const QString& key)
{
    return store()->value(key);
}

inline bool has(const QString& key)
{
    return store()->contains(key);
}

inline QByteArray fileContent()
{
    store()->sync();
    return ZelkTest::readFile(store()->fileName());
}

// Replaces the store file with the given INI text, as a user editing it by
// hand would.
inline bool writeFile(const QByteArray& ini)
{
    static int step = 0;
    const QString path = store()->fileName();
    if (!ZelkTest::writeFile(path, ini))
        return false;
    // The store notices a changed file by its time and size: make the time
    // differ for certain.
    if (!ZelkTest::setModificationTime(path, QDateTime::currentDateTime().addSecs(++step * 10)))
        return false;
    store()->sync();
    return true;
}

} // namespace PreferenceTestSupport
