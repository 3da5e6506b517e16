// A private copy of the demo resources as resource folder, with a private
// writable resource folder, for the tests that need the shipped files.
#pragma once

#include "ZelkTest.h"

#include "ETPlatformIndependent.h"

namespace DemoResources {

// The copied resource folder; an empty string when a step failed.
inline QString useCopy()
{
    const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
    if (!ZelkTest::copyTree(ZelkTest::sourceResourcesDir(), resources) || !ETPlatformIndependent::setResourceDir(resources)
        || !ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))))
        return QString();
    return resources;
}

} // namespace DemoResources
