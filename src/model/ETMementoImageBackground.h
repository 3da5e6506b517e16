#pragma once

#include "ETMementoArea.h"

#include <QPointF>

class ETAbstractDecoration;
class ETImage;

// Snapshot of a photo used as page or spread background: the area part
// (flags 0), the photo, its crop, the automatic correction flag, the part of
// the spread it covers, the fading and the missing picture the empty
// background stands for. Photo and fading are not owned.
class ETMementoImageBackground : public ETMementoArea
{
    Q_OBJECT

public:
    ETMementoImageBackground(ETPhotoFunArea* area, const ETPhotoFunPosition& position, ETPhotoFunPage* page,
                             int resizable, ETImage* image, const QPointF& topLeft, double zoom, int useABK,
                             int backgroundPosition, ETAbstractDecoration* fading);

    bool equals(const ETMemento* other) const override;

    ETImage* image() const { return myImage; }
    QPointF topLeft() const { return myTopLeft; }
    double zoom() const { return myZoom; }
    int useABK() const { return myUseABK; }
    int backgroundPosition() const { return myBackgroundPosition; }
    ETAbstractDecoration* fading() const { return myFading; }
    QString missingPicture() const { return myMissingPicture; }
    void setMissingPicture(const QString& path) { myMissingPicture = path; }

private:
    ETImage* myImage;
    QPointF myTopLeft;
    double myZoom;
    int myUseABK;
    int myBackgroundPosition;
    ETAbstractDecoration* myFading;
    QString myMissingPicture;
};
