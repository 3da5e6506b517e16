/*
 * Routes job requests to the installed order processing, with a fallback that makes no job.
 * Callers must therefore expect null from both make functions.
 */
#include "ETOptimizeJobAccess.h"

#include "ETInstalledService.h"

namespace {

class ETNoOptimizeJobs : public ETOptimizeJobAccess
{
public:
    ETOptimizeJob* makeSeparateJob(ETItemPrintFun*) override { return nullptr; }
    ETOptimizeJob* makeCombinedJob(ETItemPrintFun*) override { return nullptr; }
    void deleteJob(ETOptimizeJob* job) override
    {
        // The job type is only declared here, so the fallback cannot destroy a job that another
        // access made; it logs a warning and leaves the job as it is. Null passes silently.
        if (job)
            qWarning("ETOptimizeJobAccess: ohne Auftragsbearbeitung kann kein Job gelöscht werden");
    }
    // The counters are left unchanged.
    QString orderTxt(ETOptimizeJob*, int*, int*, int*) override { return QString(); }
    void buildXTCI(ETOptimizeJob*, QDomDocument&, QDomElement&, int*, ETAPMBill&) override {}
    bool isCombined(ETOptimizeJob*) override { return false; }
};

} // namespace

ETOptimizeJobAccess::~ETOptimizeJobAccess() = default;

ETOptimizeJobAccess* ETOptimizeJobAccess::instance()
{
    return ETInstalledService<ETOptimizeJobAccess, ETNoOptimizeJobs>::instance();
}

void ETOptimizeJobAccess::install(ETOptimizeJobAccess* access)
{
    ETInstalledService<ETOptimizeJobAccess, ETNoOptimizeJobs>::install(access);
}
