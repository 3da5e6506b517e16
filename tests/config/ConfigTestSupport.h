// Points the platform's resource folder and writable resource folder at
// fresh temporary copies for the configuration tests.
#pragma once

#include "ETPlatformIndependent.h"
#include "ZelkTest.h"

namespace ConfigTestSupport {

// Copies a fixture folder (relative to tests/fixtures/config; empty for no
// files at all) into a new resource folder, sets an empty writable folder
// and answers the resource folder.
inline QString useResources(const QString& fixture)
{
    const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
    if (!fixture.isEmpty() && !ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("config/") + fixture), resources))
        return QString();
    if (!ETPlatformIndependent::setResourceDir(resources))
        return QString();
    if (!ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))))
        return QString();
    return resources;
}

} // namespace ConfigTestSupport
