/*
 * Leaves the rating unchanged, as each item scores 0.0, null included.
 */
#include "ETEvaluatorLandscape.h"

ETEvaluatorLandscape::ETEvaluatorLandscape(double weight)
    : ETEvaluatorAbstract(weight)
{
}

double ETEvaluatorLandscape::evaluate(ETClusterItem* item)
{
    Q_UNUSED(item);
    return 0.0;
}
