// The job of one picture area of a product sent as separate parts: the
// visible part of the user's photo, cut out and scaled to the print size,
// saved in the order folder as "I.jpg" with its transparency mask ("I_A.JPG",
// or "I_S.PNG" for a one-bit mask) and, for an area with a shadow, the
// shadow picture "I_SB.JPG" with its mask ("I_SA.JPG" or "I_SS.PNG"); then
// these files in "order.txt" and in the order declaration, the shadow one
// layer below the photo.
//
// The picture work runs in a worker (ETOptimizeJobImageWorker) over a copy
// of the area's values, so photos of an order are prepared side by side; an
// area with a fading is prepared on the order thread, which owns the fading.
// The files get their order names here, in job order, so the names do not
// depend on which worker finished first. After any failed save the job is
// broken: it writes no parts and no lines, keeps none of its files, and a
// failed mask save is reported to the user without holding up the order.
#pragma once

#include "ETOptimizeJobArea.h"
#include "ETOptimizeJobImageWorker.h"

#include <QFileInfo>
#include <QRect>

class ETPhotoFunImageAbstract;
class ETProductAbstract;

class ETOptimizeJobImageAbstractArea : public ETOptimizeJobArea
{
    Q_OBJECT

public:
    // The product the area is printed in (its type sets the resolution) and
    // the area of the job's copy of the document; neither is owned.
    ETOptimizeJobImageAbstractArea(ETProductAbstract* product, ETPhotoFunImageAbstract* area);
    ~ETOptimizeJobImageAbstractArea() override;

    // 3000 for photo areas, 1000 for background photos.
    virtual int layerBase() const = 0;
    virtual bool writesBorder() const = 0;
    // Whether the area's border goes to the lab: where the kind writes one
    // and the page may show it (a masked photo shows none).
    bool sendsBorder() const;
    // The parts of the area (shadow first, then the photo) for one page.
    virtual void pageToXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, ETPhotoFunPage* page);

    bool prepareHeavyStuff() override;
    std::unique_ptr<ETBackgroundJob> createWorker() override;
    QString toOrderTxt(int* counterA, int* counterB, int* counterC) override;
    void buildXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, ETAPMBill& bill) override;
    // The photo's name when the job is broken.
    QStringList brokenFiles() override;

    // The lines of the area for one page, the shadow's numbered n and the
    // photo's next; *counterA advances past the shadow.
    QString pageToOrderTxt(int* counterA, ETPhotoFunPage* page);
    // Dots per inch for the item's product type: 300 for the types 39 to 41,
    // else the configured print resolution.
    int printResolution() const;
    // The same for a product's "order.txt" type code.
    static int printResolutionForCode(const QString& typeCode);
    static QSize targetPixelSize(const QSize& areaSize, int dpi, const QSize& minimum, const QSize& available)
    {
        return ETOptimizeJobImageWorker::targetPixelSize(areaSize, dpi, minimum, available);
    }
    // The area's rectangle on the print sheet of the page.
    QRect rectForTransmission(ETPhotoFunPage* page) const;

    // The order files, named at the first request and kept. A mask's name
    // follows the format of the mask given then (one-bit: ".PNG").
    QFileInfo imageFile();
    QFileInfo maskFile(const QImage* mask = nullptr);
    QFileInfo shadowFile();
    QFileInfo shadowMaskFile(const QImage* mask = nullptr);
    // The photo's file name without folder; empty without a photo.
    QString sourceFileName() const;
    bool isBroken() const { return myBroken; }
    ETPhotoFunImageAbstract* area() const { return myArea; }

protected:
    bool storeWorkerResult(ETBackgroundJob* worker) override;

private:
    ETOptimizeJobImageWorker::Snapshot snapshot() const;
    QFileInfo& fileRecord(ETOptimizeJobImageWorker::FileRole role, bool mono);
    QString existingName(const QFileInfo& file) const;

    ETProductAbstract* myProduct;
    ETPhotoFunImageAbstract* myArea;
    QRect myTransmissionRect;
    QFileInfo myFiles[ETOptimizeJobImageWorker::FileRoleCount];
    bool myBroken = true;
    // Broken because its files could not be written, not read.
    bool myUnwrittenOnly = false;
};
