/*
 * Hands out the installed template lookup and holds the default answers. With the fallback an
 * identifier resolves to null and an area count is 0; a lookup that does not override
 * priceClassName() reports no price class.
 */
#include "ETTemplateLookup.h"

#include "ETInstalledService.h"

namespace {

class ETNoTemplates : public ETTemplateLookup
{
public:
    ETTemplate* templateByIdentifier(const QString&) const override { return nullptr; }
    int imageAreaCount(const ETTemplate*) const override { return 0; }
};
} // namespace

ETTemplateLookup::~ETTemplateLookup() = default;

QString ETTemplateLookup::priceClassName(const ETTemplate*) const
{
    return QString();
}

ETTemplateLookup* ETTemplateLookup::instance()
{
    return ETInstalledService<ETTemplateLookup, ETNoTemplates>::instance();
}

void ETTemplateLookup::install(ETTemplateLookup* lookup)
{
    ETInstalledService<ETTemplateLookup, ETNoTemplates>::install(lookup);
}
