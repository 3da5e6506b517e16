// One criterion of the picture rating: a score for a cluster item's picture,
// multiplied by the evaluator's weight when the ranking adds the scores up.
// The ranking's jobs share one set of evaluators across threads, so
// evaluate() keeps no state of its own between calls; what is expensive is
// cached in the picture's metadata (a stored 0 means not computed yet).
#pragma once

#include <QList>

class ETClusterItem;

class ETEvaluatorAbstract
{
public:
    explicit ETEvaluatorAbstract(double weight = 1.0);
    virtual ~ETEvaluatorAbstract();

    double weight = 1.0;

    // The base scores 0.0.
    virtual double evaluate(ETClusterItem* item);

    // The sum of the evaluators' scores in list order, each multiplied by
    // its weight when weighted.
    static double evaluateAll(const QList<ETEvaluatorAbstract*>& evaluators, ETClusterItem* item, bool weighted);
};
