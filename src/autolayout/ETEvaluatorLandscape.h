// The rating's criterion for landscape pictures (not told apart yet).
#pragma once

#include "ETEvaluatorAbstract.h"

class ETEvaluatorLandscape : public ETEvaluatorAbstract
{
public:
    explicit ETEvaluatorLandscape(double weight = 1.0);
    double evaluate(ETClusterItem* item) override;
};
