// The rating's sharpness criterion: the Sobel edge energy s of a 500 x 500
// rendering, scored s / 2 below 1000 and 500 plus the fourth root of
// (s - 1000) above, so very busy pictures gain little over merely sharp
// ones. s is kept in the picture's metadata.
#pragma once

#include "ETConvolutionFilter.h"
#include "ETEvaluatorAbstract.h"

class ETEvaluatorSobel : public ETEvaluatorAbstract
{
public:
    explicit ETEvaluatorSobel(double weight = 1.0);
    double evaluate(ETClusterItem* item) override;

private:
    // Only read while evaluating.
    ETConvolutionFilter m_filter;
};
