#include "ETEvaluatorSimilarity.h"

#include "ETCluster.h"
#include "ETClusterItem.h"

#include <QtGlobal>

ETEvaluatorSimilarity::ETEvaluatorSimilarity(double weight)
    : ETEvaluatorAbstract(weight)
    , m_tester(3, ETAutoSimilarityTester::MediumSamples)
{
}

double ETEvaluatorSimilarity::evaluate(ETClusterItem* item)
{
    if (!item || !item->cluster)
        return 0.0;
    const QList<ETClusterItem*>& items = item->cluster->items;
    const qsizetype place = item->place();
    if (place < 0)
        return 0.0;
    for (qsizetype k = place + 1; k < items.size(); ++k) {
        if (!items.at(k))
            qWarning("Warning: ETEvaluatorSimilarity::evaluate: 'other' ist kein theClusterItem!");
    }
    // Every pair of the cluster is measured once, when the ranking comes to
    // its later item: the earlier item's rendering is kept by then, so rating
    // a picture decodes only its own medium picture, which the other
    // evaluators of the item have just used. The distances and the pairs
    // recorded are those of measuring each item against the later ones.
    // Each item keeps its file's key and rendering for all its pairs.
    ETAutoSimilarityTester::Subject& subject = item->similaritySubject();
    for (qsizetype k = 0; k < place; ++k) {
        ETClusterItem* other = items.at(k);
        if (!other)
            continue;
        const double distance = m_tester.distance(other->similaritySubject(), subject);
        if (distance < 0.35)
            item->setDistance(other, distance);
    }
    return 0.0;
}
