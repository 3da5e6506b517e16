// The common base of the jobs that prepare one product made in the editor (a
// photo book, calendar or gift): it holds the product item.
#pragma once

#include "ETOptimizeJob.h"

class ETItemPrintFun;

class ETOptimizeJobItemPrintFun : public ETOptimizeJob
{
    Q_OBJECT

public:
    // The item that made the job; not owned.
    explicit ETOptimizeJobItemPrintFun(ETItemPrintFun* item);
    ~ETOptimizeJobItemPrintFun() override;

    ETItemPrintFun* item() const { return myItem; }

private:
    ETItemPrintFun* myItem;
};
