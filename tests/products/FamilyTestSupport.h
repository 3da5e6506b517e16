// Set-up of the tests of page types, bindings, variants, decoration and
// display names: the resource folder tests/fixtures/products/families with
// its family files, key accounts (books, posters, gifts), price lists,
// "default.xml" and display-name data.
#pragma once

#include "ProductTestSupport.h"
#include "ZelkTest.h"

#include <QString>

namespace FamilyTestSupport {

// The resource folder (empty on failure).
inline QString useFamilyResources()
{
    return ProductTestSupport::useResources(ZelkTest::fixture(QStringLiteral("products/families")));
}

} // namespace FamilyTestSupport
