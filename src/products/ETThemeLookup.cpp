#include "ETThemeLookup.h"

#include <atomic>

namespace {

class ETNoThemes : public ETThemeLookup
{
public:
    bool hasTheme(const QString&) const override { return false; }
};

std::atomic<ETThemeLookup*> g_installed {nullptr};

} // namespace

ETThemeLookup::~ETThemeLookup() = default;

ETThemeLookup* ETThemeLookup::instance()
{
    static ETNoThemes none;
    ETThemeLookup* installed = g_installed.load(std::memory_order_acquire);
    return installed ? installed : &none;
}

void ETThemeLookup::install(ETThemeLookup* lookup)
{
    g_installed.store(lookup, std::memory_order_release);
}
