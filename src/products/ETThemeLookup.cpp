/*
 * Hands out the theme lookup that install() put in place; the fallback denies any theme, and its
 * list is empty because it inherits the default themes().
 */
#include "ETThemeLookup.h"

#include "ETInstalledService.h"

namespace {

class ETNoThemes : public ETThemeLookup
{
public:
    bool hasTheme(const QString&) const override { return false; }
};
} // namespace

ETThemeLookup::~ETThemeLookup() = default;

QList<ETThemeLookup::Theme> ETThemeLookup::themes() const
{
    return {};
}

ETThemeLookup* ETThemeLookup::instance()
{
    return ETInstalledService<ETThemeLookup, ETNoThemes>::instance();
}

void ETThemeLookup::install(ETThemeLookup* lookup)
{
    ETInstalledService<ETThemeLookup, ETNoThemes>::install(lookup);
}
