/*
 * Routes callers to the installed similarity engine, or to a fallback that finds no two pictures
 * alike.
 */
#include "ETImageSimilarity.h"

#include "ETInstalledService.h"

namespace {

class ETImageSimilarityFallback : public ETImageSimilarity
{
public:
    // Real distances stay under 1.0, so a limit within that range rejects the pair.
    double distance(ETImage*, ETImage*, int) override { return 2.0; }
    QList<ETImage*> occasionOf(const QList<ETImage*>& pictures, ETImage* picture, ETProgressDisplay*) override
    {
        // From pictures {a, b}, b gives {b}; c, not listed, gives an empty list.
        return pictures.contains(picture) ? QList<ETImage*>{picture} : QList<ETImage*>();
    }
};

using ETImageSimilarityService = ETInstalledService<ETImageSimilarity, ETImageSimilarityFallback>;

} // namespace

ETImageSimilarity::~ETImageSimilarity() = default;

ETImageSimilarity* ETImageSimilarity::instance()
{
    return ETImageSimilarityService::instance();
}

ETImageSimilarity* ETImageSimilarity::installed()
{
    return ETImageSimilarityService::installed();
}

void ETImageSimilarity::install(ETImageSimilarity* service)
{
    ETImageSimilarityService::install(service);
}
