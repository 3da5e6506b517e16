// A product job made of child jobs: the separate job's area jobs, its
// project copy and the order's log job. The composite owns its children and
// answers for them as one job: its step runs every child once, its
// order-description lines and declaration parts are theirs in child order,
// its broken files theirs joined.
//
// Every child runs even when an earlier one failed, so that one unreadable
// photo does not leave the rest of the product unprepared and the user sees
// every unreadable photo at once. Children with a worker (the photo jobs)
// are prepared side by side on worker threads, in child order; the order
// thread takes the children in the same order meanwhile, naming each
// worker's files as soon as it is done and running the children without a
// worker (the pages' texts) at their turn, so the names and everything else
// come in child order whichever worker finished first.
#pragma once

#include "ETOptimizeJobItemPrintFun.h"

#include <QList>

class ETOptimizeJobCompositum : public ETOptimizeJobItemPrintFun
{
    Q_OBJECT

public:
    explicit ETOptimizeJobCompositum(ETItemPrintFun* item);
    ~ETOptimizeJobCompositum() override;

    // Takes the job over as the last child, on the composite's order way;
    // its progress and pictures are passed on as the composite's own.
    void addJob(ETOptimizeJob* job);
    const QList<ETOptimizeJob*>& jobs() const { return myJobs; }

    // Every child is stepped; false when any of them failed (true without
    // children).
    bool step() override;
    // Reaches the children only; the composite's own flag stays.
    void setSkipped(bool skipped) override;
    // The composite's and every child's.
    void setOnCD(bool onCD) override;
    int stepCount() override;
    int pendingStepCount() override;
    // Each child's lines followed by "\n", with the same counters.
    QString toOrderTxt(int* counterA, int* counterB, int* counterC) override;
    void buildXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, ETAPMBill& bill) override;
    // Clearing the flag clears it in every child too.
    void setHeavyStuffDone(bool done) override;
    // Done when the composite and every child are.
    bool isHeavyStuffDone() override;
    QStringList brokenFiles() override;
    QStringList unwrittenFiles() override;

    // How many workers prepare children side by side; 0 (the default): one
    // per processor the process may run on (its affinity), at most 8.
    static void setWorkerCount(int count);
    static int workerCount();

private:
    QList<ETOptimizeJob*> myJobs;
};
