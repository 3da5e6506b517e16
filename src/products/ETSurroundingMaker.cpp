#include "ETSurroundingMaker.h"

#include <atomic>

namespace {

class ETNoSurroundings : public ETSurroundingMaker
{
public:
    ETPhotoFunSurrounding* createSurrounding(int, const ETProductType&, int, int, const QRect&, bool, const QImage&,
                                             int, int) const override
    {
        return nullptr;
    }
};

std::atomic<ETSurroundingMaker*> g_installed {nullptr};

} // namespace

ETSurroundingMaker::~ETSurroundingMaker() = default;

ETSurroundingMaker* ETSurroundingMaker::instance()
{
    static ETNoSurroundings none;
    ETSurroundingMaker* installed = g_installed.load(std::memory_order_acquire);
    return installed ? installed : &none;
}

void ETSurroundingMaker::install(ETSurroundingMaker* maker)
{
    g_installed.store(maker, std::memory_order_release);
}
