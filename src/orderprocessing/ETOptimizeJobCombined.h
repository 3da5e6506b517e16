// The preparation job of a product whose pages the lab prints as whole
// pictures (assembled at the client): every page becomes one file.
#pragma once

#include "ETOptimizeJobItemPrintFun.h"

class ETOptimizeJobCombined : public ETOptimizeJobItemPrintFun
{
    Q_OBJECT

public:
    explicit ETOptimizeJobCombined(ETItemPrintFun* item);
    ~ETOptimizeJobCombined() override;
};
