#pragma once

#include "ETGraphicsItemAbstract.h"

class ETPhotoFunCalendarium;

// Canvas item of a calendar area: paints the area's grid through the area's
// renderer, with text antialiasing on.
class ETGraphicsItemCalendarium : public ETGraphicsItemAbstract
{
public:
    explicit ETGraphicsItemCalendarium(ETPhotoFunCalendarium* area, QGraphicsItem* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    ETPhotoFunCalendarium* myCalendarium;
};
