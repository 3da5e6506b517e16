#pragma once

#include "ETGraphicsItemAbstract.h"

#include <QRectF>
#include <QSize>

class ETPhotoFunCalendarium;

// Canvas item of a calendar area. Unlike the other area items its origin is
// the area's top-left corner (on the area's own page) and its z-value is the
// area's stacking level itself, so calendars stay above the picture frames;
// it turns about the area's centre and paints the grid through the area's
// renderer, also in text-only output.
class ETGraphicsItemCalendarium : public ETGraphicsItemAbstract
{
public:
    explicit ETGraphicsItemCalendarium(ETPhotoFunCalendarium* area, QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override { return myBoundingRect; }
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    QSize size() const override { return myCalendarSize; }
    // Takes the size of the area's rectangle; no tooltip and no border.
    void updateContent() override;
    // Origin on the area's top-left corner, turned about its centre; z = the area's z.
    void updatePosition() override;
    // Announces the geometry change and takes the bounding rectangle from the calendar size.
    virtual void updateGeometry();

protected:
    // Edits the calendar (the area, or the editor's current area without one).
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    ETPhotoFunCalendarium* myCalendarium;
    QSize myCalendarSize{-1, -1};
    QRectF myBoundingRect;
};
