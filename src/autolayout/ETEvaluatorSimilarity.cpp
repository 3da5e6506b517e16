#include "ETEvaluatorSimilarity.h"

#include "ETCluster.h"
#include "ETClusterItem.h"

#include <QtGlobal>

ETEvaluatorSimilarity::ETEvaluatorSimilarity(double weight)
    : ETEvaluatorAbstract(weight)
    , m_tester(3)
{
}

double ETEvaluatorSimilarity::evaluate(ETClusterItem* item)
{
    if (!item || !item->cluster)
        return 0.0;
    const QList<ETClusterItem*>& items = item->cluster->items;
    const qsizetype place = items.indexOf(item);
    for (qsizetype k = place + 1; place >= 0 && k < items.size(); ++k) {
        ETClusterItem* other = items.at(k);
        if (!other) {
            qWarning("Warning: ETEvaluatorSimilarity::evaluate: 'other' ist kein theClusterItem!");
            continue;
        }
        const double distance = m_tester.distance(item->image, other->image);
        if (distance < 0.35)
            item->setDistance(other, distance);
    }
    return 0.0;
}
