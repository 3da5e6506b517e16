#pragma once

#include "ETGraphicsItemAbstract.h"

class ETPhotoFunDummy;

// Canvas item of a placeholder area: a white box with a thin outline that
// reserves a place on the page.
class ETGraphicsItemDummy : public ETGraphicsItemAbstract
{
public:
    explicit ETGraphicsItemDummy(ETPhotoFunDummy* area, QGraphicsItem* parent = nullptr);

    ETPhotoFunDummy* dummyArea() const;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};
