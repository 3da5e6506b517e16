// The rating's similarity criterion: it scores nothing itself but records
// the pairs of items of a cluster whose 3 x 3 renderings differ by less
// than 0.35 (each pair when its later item is rated); the dynamic rank of
// the items then lets the better of two near-copies gain and the worse
// lose. The renderings are made from the pictures' medium class, which the
// other evaluators rate too.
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
