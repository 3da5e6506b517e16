// The rating's exposure criterion: the mean lightness L of the picture's
// medium-size rendering, scored (128 - |128 - L|) x 4, so a mean of 128
// scores 512 and black or white pictures near 0. L is kept in the picture's
// metadata.
#pragma once

#include "ETEvaluatorAbstract.h"

class ETEvaluatorExposure : public ETEvaluatorAbstract
{
public:
    explicit ETEvaluatorExposure(double weight = 1.0);
    double evaluate(ETClusterItem* item) override;
};
