/*
 * Thin forwarding layer: the make methods hand out new jobs that stay alive until deleteJob is
 * called, and the query methods accept a null job, so an item without a job needs no check of its
 * own.
 */
#include "ETOptimizeJobMaker.h"

#include "ETOptimizeJobCombined.h"
#include "ETOptimizeJobSeparate.h"

void ETOptimizeJobMaker::install()
{
    // Never destroyed: items that outlive the end of main still delete their jobs through it.
    static ETOptimizeJobMaker* maker = new ETOptimizeJobMaker();
    ETOptimizeJobAccess::install(maker);
}

ETOptimizeJob* ETOptimizeJobMaker::makeSeparateJob(ETItemPrintFun* item)
{
    return new ETOptimizeJobSeparate(item);
}

ETOptimizeJob* ETOptimizeJobMaker::makeCombinedJob(ETItemPrintFun* item)
{
    return new ETOptimizeJobCombined(item);
}

void ETOptimizeJobMaker::deleteJob(ETOptimizeJob* job)
{
    delete job;
}

QString ETOptimizeJobMaker::orderTxt(ETOptimizeJob* job, int* counterA, int* counterB, int* counterC)
{
    // A null job gives an empty text and leaves the three counters untouched.
    return job ? job->toOrderTxt(counterA, counterB, counterC) : QString();
}

void ETOptimizeJobMaker::buildXTCI(ETOptimizeJob* job, QDomDocument& doc, QDomElement& parent, int* partCounter,
                                   ETAPMBill& bill)
{
    if (job)
        job->buildXTCI(doc, parent, partCounter, bill);
}

bool ETOptimizeJobMaker::isCombined(ETOptimizeJob* job)
{
    // The cast of a null pointer is null too, so no job counts as not combined.
    return qobject_cast<ETOptimizeJobCombined*>(job) != nullptr;
}
