#include "ETGraphicsItemCalendarium.h"

#include "ETCalendariumRenderer.h"
#include "ETPhotoFunCalendarium.h"

#include <QDate>
#include <QPainter>

ETGraphicsItemCalendarium::ETGraphicsItemCalendarium(ETPhotoFunCalendarium* area, QGraphicsItem* parent)
    : ETGraphicsItemAbstract(area, parent), myCalendarium(area)
{
}

void ETGraphicsItemCalendarium::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    ETCalendariumRenderer* renderer = myCalendarium ? myCalendarium->renderer() : nullptr;
    const QSize areaSize = size();
    if (!renderer || areaSize.width() <= 0 || areaSize.height() <= 0)
        return;
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    // The item is centred on the area's centre; the grid is drawn from the
    // area's top-left corner in the area's own units.
    painter->translate(boundingRect().topLeft());
    const QRect rect(0, 0, areaSize.width(), areaSize.height());
    renderer->paint(painter, rect, 1.0, static_cast<uint>(painter->renderHints()), QDate());
    painter->restore();
}
