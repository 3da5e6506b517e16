// Set-up shared by the tests of the composition root.
#pragma once

#include "ZelkTest.h"

#include "ETAppearanceConfig.h"
#include "ETPlatformIndependent.h"

namespace AppTest {

// Private resource and writable resource folders with an empty
// "appearance.xml" (the appearance defaults); answers the resource folder,
// or an empty string when a folder could not be set.
inline QString setUpResources()
{
    const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
    if (!ETPlatformIndependent::setResourceDir(resources)
        || !ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable")))
        || !ZelkTest::writeFile(resources + QStringLiteral("/appearance.xml"), "<appearance/>"))
        return QString();
    ETAppearanceConfig::instance()->load();
    return resources;
}

// A copy of the demo resources (with the same empty appearance) for the
// tests that open projects, whose products come from the demo catalogue.
inline QString setUpDemoResources()
{
    const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
    if (!ZelkTest::copyTree(ZelkTest::sourceResourcesDir(), resources) || !ETPlatformIndependent::setResourceDir(resources)
        || !ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable")))
        || !ZelkTest::writeFile(resources + QStringLiteral("/appearance.xml"), "<appearance/>"))
        return QString();
    ETAppearanceConfig::instance()->load();
    return resources;
}

} // namespace AppTest
