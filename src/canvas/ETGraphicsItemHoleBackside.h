#pragma once

#include "ETGraphicsItemAbstract.h"

class ETPhotoFunHoleBackside;

// Canvas item of the back side of a cut-out on the following page: filled
// with the appearance's back-side brush inside a grey frame.
class ETGraphicsItemHoleBackside : public ETGraphicsItemAbstract
{
public:
    explicit ETGraphicsItemHoleBackside(ETPhotoFunHoleBackside* area, QGraphicsItem* parent = nullptr);

    // The tooltip of both sides of a cut-out.
    static QString nextPageHint();
    // Keeps the hint as the tooltip.
    void updateContent() override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;
};
