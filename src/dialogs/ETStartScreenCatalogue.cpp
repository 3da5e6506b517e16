/*
 * Answers the start actions' product questions by passing them on to the product registry. The
 * queries are virtual and the class holds no data, so a catalogue set through install() can answer
 * in its place; callers reach the current one through instance().
 */
#include "ETStartScreenCatalogue.h"

#include "ETInstalledService.h"
#include "ETProductAbstract.h"
#include "ETProductRegistry.h"

ETStartScreenCatalogue::ETStartScreenCatalogue() = default;

ETStartScreenCatalogue::~ETStartScreenCatalogue() = default;

ETProductAbstract* ETStartScreenCatalogue::productByTypeCode(const QString& code, int mask) const
{
    return ETProductRegistry::instance()->productByTypeCode(code, mask);
}

ETProductAbstract* ETStartScreenCatalogue::productByName(const QString& name, int mask) const
{
    return ETProductRegistry::instance()->productByName(name, mask);
}

bool ETStartScreenCatalogue::hasContentProduct(const ETProductType& type, const QString& productClass) const
{
    return ETProductRegistry::instance()->contentProduct(type, productClass, false) != nullptr;
}

bool ETStartScreenCatalogue::isAvailable(const ETProductAbstract* product) const
{
    // The null test comes first, so a missing product counts as not available and is not
    // dereferenced.
    return product && product->isAvailable();
}

ETStartScreenCatalogue* ETStartScreenCatalogue::instance()
{
    return ETInstalledService<ETStartScreenCatalogue, ETStartScreenCatalogue>::instance();
}

void ETStartScreenCatalogue::install(ETStartScreenCatalogue* catalogue)
{
    ETInstalledService<ETStartScreenCatalogue, ETStartScreenCatalogue>::install(catalogue);
}
