#include "ETOptimizeJobCombined.h"

ETOptimizeJobCombined::ETOptimizeJobCombined(ETItemPrintFun* item) : ETOptimizeJobItemPrintFun(item)
{
}

ETOptimizeJobCombined::~ETOptimizeJobCombined() = default;
