#pragma once

#include "ETPhotoFunImageAbstract.h"

// The photo frame a user places on a page (area type IMAGEAREA).
class ETPhotoFunImage : public ETPhotoFunImageAbstract
{
    Q_OBJECT

public:
    // Edits and templates.
    ETPhotoFunImage(const ETPhotoFunPosition& position, int changeable);
    // Project and SVG readers.
    ETPhotoFunImage(ETPhotoFunPage* page, const QRect& rect, int rotation, int changeable);

    bool isEmptyImage() const override { return isEmpty(); }
    bool isImage() const override { return true; }
    // Area part, photo, crop, correction flag, fading, shadow and border.
    ETMementoArea* createMemento() override;
    void setMemento(const ETMementoArea* memento) override;
    uint areaType() const override { return IMAGEAREA; }
    bool canHaveShadow() const override { return true; }
};
