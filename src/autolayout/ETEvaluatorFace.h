// The rating's criterion for faces (none recognised yet).
#pragma once

#include "ETEvaluatorAbstract.h"

class ETEvaluatorFace : public ETEvaluatorAbstract
{
public:
    explicit ETEvaluatorFace(double weight = 1.0);
    double evaluate(ETClusterItem* item) override;
};
