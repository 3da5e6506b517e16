// Turns the lines of one or more cart orders into the list of jobs that
// prepare them (one prints job per order, picture and crop type; the DVD
// job; the product jobs the items make; the order's log job given to the
// last prints or product job), runs them, and answers what the order
// description, the declaration and the upload ask of the prepared jobs.
//
// The run keeps the list's order for everything the lab sees: files are
// named, counters advanced, flags set and progress counted job by job on
// the order thread. Only the picture work of the prints jobs runs ahead on
// worker threads, at most twice as many jobs ahead as there are workers;
// jobs without a worker run on the order thread at their turn. Every job
// runs even after one failed, so the run's result and the broken files
// cover the whole order. A cancel (queued from the GUI thread, served
// between jobs) stores nothing more, drops the queued workers, waits for the
// running ones and removes their files.
//
// The optimizer deletes the jobs it made (prints jobs with their log job,
// the DVD job); product jobs stay with their items.
//
// The order way (online, or a CD burnt here or sent by mail) is the
// optimizer's setting, given by the order run from its order value: every
// job it lists is told, and a job holding others tells them, so no job asks
// the cart. The jobs are
// made from the order value's lines (a product line brings the job its item
// made when the value was taken, which the optimizer holds until it goes),
// so neither the order thread nor a worker reads a cart object.
#pragma once

#include "ETOrderJobSource.h"
#include "ETOrderValue.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class ETAPMBill;
class ETImage;
class ETImageDvDJob;
class ETOptimizeJob;
class ETOptimizeJobImages;
class ETOrder;

class ETOptimizer : public QObject, public ETOrderJobSource
{
    Q_OBJECT

public:
    static ETOptimizer* create();
    ~ETOptimizer() override;

    // Adds the jobs of the order's lines behind the earlier ones.
    void addOrder(const ETOrderValue::Order& order);
    // The same for the cart order's lines taken now (on the GUI thread).
    void addOrder(ETOrder* order);
    // Whether the order goes on a CD (burnt here or sent by mail); false
    // (online) by default.
    // Tells the jobs listed so far and every job added later.
    void setOnCD(bool onCD);
    bool onCD() const { return myOnCD; }
    // Runs every job; true when none failed (and when there is none), false
    // when cancelled.
    bool run();
    int totalStepCount();
    QStringList brokenFiles();
    // The files the jobs could not write into the order folder.
    QStringList unwrittenFiles();
    // The prints and DVD jobs' order.txt lines, in job order.
    QString imagesOrderTxt();
    // The order positions of the order's prints and DVD jobs, numbered from
    // 0 across them.
    void buildImagesXTCI(ETOrder* order, QDomDocument& doc, QDomElement& parent, ETAPMBill& bill);
    // Whether a prints job was made for the order.
    bool hasImagesJob(const ETOrder* order) const;

    // What the upload asks: the same question, the positions of the order's
    // prints and DVD jobs numbered on from index, the order folder and the
    // files the last run wrote there.
    bool hasImageJobFor(const ETOrder* order) const override { return hasImagesJob(order); }
    void writePositions(const ETOrder* order, QDomDocument& document, QDomElement& root, int& index,
                        ETAPMBill* bill) override;
    QString orderFolder() const override;
    QStringList preparedFiles() const override;

    const QList<ETOptimizeJob*>& jobs() const { return myJobs; }

    // How many workers prepare pictures side by side; 0 (the default): one
    // per processor the process may run on (its affinity), at most 8.
    static void setWorkerCount(int count);
    static int workerCount();

    // Called on the running thread before each job of a run takes its
    // turn, with the job's index; empty (the default): nothing. A test holds
    // a run there at a known point.
    using JobTurnHook = std::function<void(int index)>;
    static void setJobTurnHook(JobTurnHook hook);

public slots:
    // No further job is stored; the running ones are waited for.
    virtual void cancel();
    void advanceProgress();

signals:
    void increaseProgress();
    void workingOnImage(QImage image);

private:
    ETOptimizer();
    // The prints job of the order, picture and crop type; made and appended
    // when there is none.
    ETOptimizeJobImages* imagesJobFor(const ETOrderValue::Order& order, ETImage* picture, int cropType);
    void appendJob(ETOptimizeJob* job);

    QList<ETOptimizeJob*> myJobs;
    std::vector<std::unique_ptr<ETOptimizeJob>> myOwnJobs;
    // The product lines' jobs, held while the optimizer lists them.
    std::vector<std::shared_ptr<ETOptimizeJob>> myHeldJobs;
    QHash<ETImageDvDJob*, ETOrder*> myDvdOrders;
    bool myCancelled = false;
    bool myOnCD = false;
    // The files the last run added to the order folder.
    QStringList myPreparedFiles;
};
