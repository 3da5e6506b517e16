#include "ETOptimizeJob.h"

ETOptimizeJob::ETOptimizeJob() : QObject(nullptr)
{
}

ETOptimizeJob::~ETOptimizeJob() = default;

QString ETOptimizeJob::toOrderTxt(int*, int*, int*)
{
    return QString();
}

void ETOptimizeJob::buildXTCI(QDomDocument&, QDomElement&, int*, ETAPMBill&)
{
}
