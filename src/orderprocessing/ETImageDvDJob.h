// The description of one DVD slideshow of the cart to the lab: which
// prepared pictures it shows, in which order and for how long, its title
// picture, music and style, and its title. It prepares no file itself:
// every picture of the show is prepared by a prints job that the optimizer
// makes for it, and this job names those jobs' files. It owns none of them.
// The show's theme, title and duration are the job's own copy, taken when
// the order run took its value, so the job never reads the DVD item.
#pragma once

#include "ETOptimizeJob.h"
#include "ETOrderValue.h"

#include <QList>

class ETItemDVD;
class ETOptimizeJobImages;
class ETProductAbstract;

class ETImageDvDJob : public ETOptimizeJob
{
    Q_OBJECT

public:
    explicit ETImageDvDJob(const ETOrderValue::Show& show);
    // The item's show now (on the item's thread); null: no show.
    explicit ETImageDvDJob(ETItemDVD* item);
    ~ETImageDvDJob() override;

    // The product of the DVD's line (the one priced) and its "archive".
    void setProduct(ETProductAbstract* product, int archive);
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
    ETOrderValue::Show myShow;
    // Whether the job has a show (a job made without an item has none).
    bool myHasShow = false;
    ETProductAbstract* myProduct = nullptr;
    int myArchive = 0;
    ETOptimizeJobImages* myTitleJob = nullptr;
    QList<ETOptimizeJobImages*> myPictureJobs;
};
