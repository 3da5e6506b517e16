/*
 * Answers two questions about pictures, how alike two of them look and which ones share a
 * picture's time cluster, building a fresh tester or generator for each call, so the shared object
 * carries nothing over.
 */
#include "ETAutoImageSimilarity.h"

#include "ETAutoSimilarityTester.h"
#include "ETCluster.h"
#include "ETClusterGenerator.h"
#include "ETClusterList.h"

#include <memory>

ETAutoImageSimilarity* ETAutoImageSimilarity::instance()
{
    static ETAutoImageSimilarity similarity;
    return &similarity;
}

double ETAutoImageSimilarity::distance(ETImage* first, ETImage* second, int cells)
{
    const ETAutoSimilarityTester tester(cells);
    return tester.distance(first, second);
}

QList<ETImage*> ETAutoImageSimilarity::occasionOf(const QList<ETImage*>& pictures, ETImage* picture,
                                                  ETProgressDisplay* progress)
{
    ETClusterGenerator generator;
    const std::unique_ptr<ETClusterList> clusters(generator.generate(pictures, 0, progress));
    const ETCluster* cluster = clusters->clusterOf(picture);
    // A picture found in no cluster gives an empty list.
    if (!cluster)
        return {};
    return cluster->images();
}
