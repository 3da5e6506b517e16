// The preparation job of a product whose parts are prepared one by one
// (pictures, texts, backgrounds) and assembled by the lab.
#pragma once

#include "ETOptimizeJobItemPrintFun.h"

class ETOptimizeJobSeparate : public ETOptimizeJobItemPrintFun
{
    Q_OBJECT

public:
    explicit ETOptimizeJobSeparate(ETItemPrintFun* item);
    ~ETOptimizeJobSeparate() override;
};
