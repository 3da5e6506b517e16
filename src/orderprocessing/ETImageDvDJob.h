// The description of one DVD slideshow of the cart to the lab: which
// prepared pictures it shows, in which order and for how long, its title
// picture, music and style, and its title. It prepares no file itself:
// every picture of the show is prepared by a prints job that the optimizer
// makes for it, and this job names those jobs' files. It owns none of them.
#pragma once

#include "ETOptimizeJob.h"

#include <QList>

class ETItemDVD;
class ETOptimizeJobImages;
class ETOrderItem;

class ETImageDvDJob : public ETOptimizeJob
{
    Q_OBJECT

public:
    explicit ETImageDvDJob(ETItemDVD* item);
    ~ETImageDvDJob() override;

    ETItemDVD* item() const { return myItem; }
    // The DVD's line in the order (its product is the one priced).
    void setOrderLine(ETOrderItem* line) { myOrderLine = line; }
    ETOrderItem* orderLine() const { return myOrderLine; }
    void setTitleJob(ETOptimizeJobImages* job) { myTitleJob = job; }
    // Appends the picture's job unless it is listed already.
    void addPictureJob(ETOptimizeJobImages* job);
    const QList<ETOptimizeJobImages*>& pictureJobs() const { return myPictureJobs; }
    // The title picture's job when it is one of the show's, else the middle
    // one (index count / 2); null without pictures.
    ETOptimizeJobImages* titleJob() const;
    // The music of the show's theme on the lab's content.
    QString musicPath() const;

    // Fails when the catalogue holds no picture DVD (the lab could not be
    // told what to make) or the show has no picture; writes nothing.
    bool prepareHeavyStuff() override;
    QString toOrderTxt(int* counterA, int* counterB, int* counterC) override;
    void buildXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, ETAPMBill& bill) override;

private:
    ETItemDVD* myItem;
    ETOrderItem* myOrderLine = nullptr;
    ETOptimizeJobImages* myTitleJob = nullptr;
    QList<ETOptimizeJobImages*> myPictureJobs;
};
