#pragma once

#include "ETMementoArea.h"
#include "ETShadowConfig.h"

#include <QPointF>

class ETAbstractDecoration;
class ETImage;

// Snapshot of a photo frame: the area part, the photo, its crop (top-left
// offset and zoom factor), the automatic correction flag, the fading, the
// shadow and the missing picture the empty frame stands for. Photo and
// fading are not owned.
class ETMementoImage : public ETMementoArea
{
    Q_OBJECT

public:
    ETMementoImage(ETPhotoFunArea* area, const ETPhotoFunPosition& position, ETPhotoFunPage* page, int resizable,
                   int flags, ETImage* image, const QPointF& topLeft, double zoom, int useABK,
                   ETAbstractDecoration* fading, const QString& fadingName, const ETShadowConfig& shadow);

    // Area part, photo, offsets (relatively), zoom, fading, shadow and missing
    // picture; the correction flag is not compared.
    bool equals(const ETMemento* other) const override;
    QMap<QString, QString> toMap() const override;

    ETImage* image() const { return myImage; }
    QPointF topLeft() const { return myTopLeft; }
    double zoom() const { return myZoom; }
    int useABK() const { return myUseABK; }
    ETAbstractDecoration* fading() const { return myFading; }
    ETShadowConfig shadow() const { return myShadow; }
    QString missingPicture() const { return myMissingPicture; }
    void setMissingPicture(const QString& path) { myMissingPicture = path; }

    // |a - b| <= 1e-12 times the smaller of |a| and |b|, for both coordinates.
    static bool sameOffset(const QPointF& a, const QPointF& b);

private:
    ETImage* myImage;
    QPointF myTopLeft;
    double myZoom;
    int myUseABK;
    ETAbstractDecoration* myFading;
    // The fading's unique name, as the area that holds it names it.
    QString myFadingName;
    ETShadowConfig myShadow;
    QString myMissingPicture;
};
