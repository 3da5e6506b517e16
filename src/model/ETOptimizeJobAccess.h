// What a product item asks of the order processing about its preparation
// job: make a job that prepares the product in separate parts or as whole
// pages, delete a job, and the job's lines of the order description, its
// parts of the order declaration and whether it prepares whole pages. The
// document holds its job as an opaque pointer; the order processing installs
// its access at the program start (tests through their shared set-up). Until
// one is installed no job is made.
#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>

class ETAPMBill;
class ETItemPrintFun;
class ETOptimizeJob;

class ETOptimizeJobAccess
{
public:
    virtual ~ETOptimizeJobAccess();

    // A new job of the item, owned by the caller (null without order processing).
    virtual ETOptimizeJob* makeSeparateJob(ETItemPrintFun* item) = 0;
    virtual ETOptimizeJob* makeCombinedJob(ETItemPrintFun* item) = 0;
    // Deletes a job (null is allowed).
    virtual void deleteJob(ETOptimizeJob* job) = 0;
    // The job's order-description lines; the three counters number the files
    // of one product (null: not numbered).
    virtual QString orderTxt(ETOptimizeJob* job, int* counterA, int* counterB, int* counterC) = 0;
    // Appends the job's parts to the order position, numbered with the counter.
    virtual void buildXTCI(ETOptimizeJob* job, QDomDocument& doc, QDomElement& parent, int* partCounter,
                           ETAPMBill& bill) = 0;
    // Whether the job prepares whole pages.
    virtual bool isCombined(ETOptimizeJob* job) = 0;

    // The installed access, or the one that makes no job.
    static ETOptimizeJobAccess* instance();
    // Installs the access (not owned; it must outlive its use); null
    // restores the one that makes no job.
    static void install(ETOptimizeJobAccess* access);
};
