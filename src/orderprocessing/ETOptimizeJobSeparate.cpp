#include "ETOptimizeJobSeparate.h"

ETOptimizeJobSeparate::ETOptimizeJobSeparate(ETItemPrintFun* item) : ETOptimizeJobItemPrintFun(item)
{
}

ETOptimizeJobSeparate::~ETOptimizeJobSeparate() = default;
