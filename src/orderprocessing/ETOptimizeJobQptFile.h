// The job that puts a copy of the product's project file into the order
// folder ("data.qpt", numbered when taken), so that the lab can open the
// product as the customer made it. In the copy every photo area refers to
// the picture (and mask) prepared for it beside the copy, the picture
// folder being "."; the copy is declared as a "metafile" part.
#pragma once

#include "ETOptimizeJob.h"

#include <QList>

class ETOptimizeJobImageAbstractArea;
class ETPhotoFunModel;

class ETOptimizeJobQptFile : public ETOptimizeJob
{
    Q_OBJECT

public:
    // The document and the product's picture jobs; none is owned.
    ETOptimizeJobQptFile(ETPhotoFunModel* document, const QList<ETOptimizeJobImageAbstractArea*>& pictureJobs);
    ~ETOptimizeJobQptFile() override;

    // "data.qpt" in the order folder, named at the first call.
    QFileInfo copyFile();

    // Saves the copy; false when it cannot be written.
    bool prepareHeavyStuff() override;
    QList<QFileInfo> producedFiles() override { return {}; }
    QString toOrderTxt(int*, int*, int*) override { return QString(); }
    // A "metafile" part on page 0, written whether or not the copy exists.
    void buildXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, ETAPMBill& bill) override;

private:
    ETPhotoFunModel* myDocument;
    QList<ETOptimizeJobImageAbstractArea*> myPictureJobs;
    QString myPath;
};
