// The job of one clipart area of a product sent as separate parts: the
// area's decoration drawn at print resolution into a transparent picture,
// saved in the order folder as "I.jpg" with its transparency mask ("I_A.JPG",
// or "I_S.PNG" for a one-bit mask), then both files in "order.txt" and in the
// order declaration (layer 2 z + 3000, never optimized, no border).
//
// The decoration is shared with the editor's drawing, so the job works on
// the order thread. When drawing fails at every size, or a save fails, the
// user is told (without holding up the order), the job is broken, keeps no
// file and writes nothing; a broken clipart is not listed among the
// unreadable photos.
#pragma once

#include "ETOptimizeJobArea.h"

#include <QFileInfo>
#include <QImage>
#include <QRect>

class ETItemPrintFun;
class ETPhotoFunClipart;

class ETOptimizeJobClipartArea : public ETOptimizeJobArea
{
    Q_OBJECT

public:
    // Neither is owned.
    ETOptimizeJobClipartArea(ETItemPrintFun* item, ETPhotoFunClipart* area);
    ~ETOptimizeJobClipartArea() override;

    virtual int layerBase() const { return 3000; }
    virtual bool writesBorder() const { return false; }
    // The parts of the area for one page.
    virtual void pageToXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, ETPhotoFunPage* page);

    bool prepareHeavyStuff() override;
    QString toOrderTxt(int* counterA, int* counterB, int* counterC) override;
    void buildXTCI(QDomDocument& doc, QDomElement& parent, int* partCounter, ETAPMBill& bill) override;

    // The decoration drawn at the print size divided by the factor; null
    // without a decoration.
    QImage cutOutImage(int factor);
    // The factors 1, 2, 4, 8 and 16 until a drawing succeeds.
    QImage cutOutImageScaledDown();
    QRect rectForTransmission(ETPhotoFunPage* page) const;
    QFileInfo imageFile();
    // Named at the first request by the mask's format (one-bit: ".PNG").
    QFileInfo maskFile(const QImage* mask = nullptr);
    // The decoration's name; empty without one.
    QString decorationName() const;
    bool isBroken() const { return myBroken; }

private:
    void tellUser();

    ETItemPrintFun* myItem;
    ETPhotoFunClipart* myArea;
    QRect myTransmissionRect;
    QFileInfo myImageFile;
    QFileInfo myMaskFile;
    bool myBroken = true;
};
