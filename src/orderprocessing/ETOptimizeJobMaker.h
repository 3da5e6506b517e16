// The order processing's answer to the product items: it makes their
// separate or whole-page preparation jobs, deletes them, and asks them for
// their order-description lines and declaration parts. The program start
// installs it as the document's job access.
#pragma once

#include "ETOptimizeJobAccess.h"

class ETOptimizeJobMaker : public ETOptimizeJobAccess
{
public:
    // Installs the one maker as the document's job access.
    static void install();

    ETOptimizeJob* makeSeparateJob(ETItemPrintFun* item) override;
    ETOptimizeJob* makeCombinedJob(ETItemPrintFun* item) override;
    void deleteJob(ETOptimizeJob* job) override;
    QString orderTxt(ETOptimizeJob* job, int* counterA, int* counterB, int* counterC) override;
    void buildXTCI(ETOptimizeJob* job, QDomDocument& doc, QDomElement& parent, int* partCounter,
                   ETAPMBill& bill) override;
    bool isCombined(ETOptimizeJob* job) override;
};
