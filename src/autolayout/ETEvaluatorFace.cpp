/*
 * Contributes nothing to the rating: each item scores 0.0, null included.
 */
#include "ETEvaluatorFace.h"

ETEvaluatorFace::ETEvaluatorFace(double weight)
    : ETEvaluatorAbstract(weight)
{
}

double ETEvaluatorFace::evaluate(ETClusterItem* item)
{
    Q_UNUSED(item);
    return 0.0;
}
