// Set-up shared by the tests of the application factory: a private copy of
// the demo resources with a key-account file and an appearance of the test's
// choice.
#pragma once

#include "ZelkTest.h"

#include "ETAppearanceConfig.h"
#include "ETPlatformIndependent.h"

#include <QFile>

namespace FactoryTest {

// Copies the demo resources, replaces "keyaccount.xml" and, when given,
// "appearance.xml" by fixtures of tests/fixtures/app/factory; answers the
// resource folder, or an empty string when something failed.
inline QString setUpResources(const QString& keyAccounts, const QString& appearance = QString())
{
    const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
    if (!ZelkTest::copyTree(ZelkTest::sourceResourcesDir(), resources))
        return QString();
    const auto replace = [&resources](const QString& fixture, const QString& name) {
        QFile::remove(resources + QLatin1Char('/') + name);
        return QFile::copy(ZelkTest::fixture(QStringLiteral("app/factory/") + fixture),
                           resources + QLatin1Char('/') + name);
    };
    if (!replace(keyAccounts, QStringLiteral("keyaccount.xml")))
        return QString();
    if (!appearance.isEmpty() && !replace(appearance, QStringLiteral("appearance.xml")))
        return QString();
    if (!ETPlatformIndependent::setResourceDir(resources)
        || !ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))))
        return QString();
    ETAppearanceConfig::instance()->load();
    return resources;
}

} // namespace FactoryTest
