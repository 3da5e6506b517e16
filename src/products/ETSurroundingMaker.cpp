/*
 * Gives access to the surrounding factory: install() and instance() use the same
 * ETInstalledService instantiation, so one fills what the other asks. The fallback answers null
 * whatever the family, so callers must expect null.
 */
#include "ETSurroundingMaker.h"

#include "ETInstalledService.h"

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
} // namespace

ETSurroundingMaker::~ETSurroundingMaker() = default;

ETSurroundingMaker* ETSurroundingMaker::instance()
{
    return ETInstalledService<ETSurroundingMaker, ETNoSurroundings>::instance();
}

void ETSurroundingMaker::install(ETSurroundingMaker* maker)
{
    ETInstalledService<ETSurroundingMaker, ETNoSurroundings>::install(maker);
}
