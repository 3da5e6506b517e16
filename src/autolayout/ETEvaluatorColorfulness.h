// The rating's colourfulness criterion: twice the mean saturation (0..255)
// of a square sample of the picture's medium-size rendering
// (ETImageCache::mediumSample) as wide as that rendering, 0 for grey
// pictures up to 510. The value is kept in the picture's
// metadata.
#pragma once

#include "ETEvaluatorAbstract.h"

class ETEvaluatorColorfulness : public ETEvaluatorAbstract
{
public:
    explicit ETEvaluatorColorfulness(double weight = 1.0);
    double evaluate(ETClusterItem* item) override;
};
