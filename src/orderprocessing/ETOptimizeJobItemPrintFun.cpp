#include "ETOptimizeJobItemPrintFun.h"

ETOptimizeJobItemPrintFun::ETOptimizeJobItemPrintFun(ETItemPrintFun* item) : myItem(item)
{
}

ETOptimizeJobItemPrintFun::~ETOptimizeJobItemPrintFun() = default;
