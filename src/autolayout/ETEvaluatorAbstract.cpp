/*
 * Gives the rating criteria their common base: a weight kept beside the score, which evaluateAll()
 * applies only on request, so the same evaluators yield raw or weighted sums.
 */
#include "ETEvaluatorAbstract.h"

ETEvaluatorAbstract::ETEvaluatorAbstract(double weight)
    : weight(weight)
{
}

ETEvaluatorAbstract::~ETEvaluatorAbstract() = default;

double ETEvaluatorAbstract::evaluate(ETClusterItem* item)
{
    Q_UNUSED(item);
    return 0.0;
}

double ETEvaluatorAbstract::evaluateAll(const QList<ETEvaluatorAbstract*>& evaluators, ETClusterItem* item,
                                        bool weighted)
{
    double sum = 0.0;
    for (ETEvaluatorAbstract* evaluator : evaluators)
        sum += weighted ? evaluator->evaluate(item) * evaluator->weight : evaluator->evaluate(item);
    return sum;
}
