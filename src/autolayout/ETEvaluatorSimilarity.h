// The rating's similarity criterion: it scores nothing itself but records,
// for an item and every later item of its cluster, the pairs whose 3 x 3
// renderings differ by less than 0.35; the dynamic rank of the items then
// lets the better of two near-copies gain and the worse lose.
#pragma once

#include "ETAutoSimilarityTester.h"
#include "ETEvaluatorAbstract.h"

class ETEvaluatorSimilarity : public ETEvaluatorAbstract
{
public:
    explicit ETEvaluatorSimilarity(double weight = 1.0);
    double evaluate(ETClusterItem* item) override;

    const ETAutoSimilarityTester& tester() const { return m_tester; }

private:
    // Only read while evaluating.
    ETAutoSimilarityTester m_tester;
};
