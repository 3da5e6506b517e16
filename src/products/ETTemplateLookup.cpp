#include "ETTemplateLookup.h"

#include <atomic>

namespace {

class ETNoTemplates : public ETTemplateLookup
{
public:
    ETTemplate* templateByIdentifier(const QString&) const override { return nullptr; }
    int imageAreaCount(const ETTemplate*) const override { return 0; }
};

std::atomic<ETTemplateLookup*> g_installed {nullptr};

} // namespace

ETTemplateLookup::~ETTemplateLookup() = default;

ETTemplateLookup* ETTemplateLookup::instance()
{
    static ETNoTemplates none;
    ETTemplateLookup* installed = g_installed.load(std::memory_order_acquire);
    return installed ? installed : &none;
}

void ETTemplateLookup::install(ETTemplateLookup* lookup)
{
    g_installed.store(lookup, std::memory_order_release);
}
