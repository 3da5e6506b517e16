/*
 * Shows a calendar area with its top-left corner as origin, on the area's own page rather than the
 * first buddy's. updateContent takes the size and updatePosition the place, rotation and stacking,
 * and paint leaves the drawing to the area's renderer.
 */
#include "ETGraphicsItemCalendarium.h"

#include "ETCalendariumRenderer.h"
#include "ETCanvasEditorAccess.h"
#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunCalendarium.h"
#include "ETRenderFlags.h"

#include <QDate>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>

ETGraphicsItemCalendarium::ETGraphicsItemCalendarium(ETPhotoFunCalendarium* area, QGraphicsItem* parent)
    : ETGraphicsItemAbstract(area, parent), myCalendarium(area)
{
    setEnabled(true);
    // The size is still -1 by -1 here; the item gets its extent with the first updateContent.
    updateGeometry();
}

QPainterPath ETGraphicsItemCalendarium::shape() const
{
    QPainterPath path;
    path.addRect(myBoundingRect);
    return path;
}

void ETGraphicsItemCalendarium::updateGeometry()
{
    prepareGeometryChange();
    myBoundingRect = QRectF(QPointF(0, 0), QSizeF(myCalendarSize));
}

void ETGraphicsItemCalendarium::updateContent()
{
    // The base's refresh does not run: a calendar has no tooltip and no border.
    if (!area())
        return;
    myCalendarSize = area()->position().rect().size();
    updateGeometry();
}

void ETGraphicsItemCalendarium::updatePosition()
{
    if (!area())
        return;
    const ETPhotoFunPosition position = area()->position();
    const QRect rect = position.rect();
    const int halfWidth = rect.width() / 2;
    const int halfHeight = rect.height() / 2;
    QTransform transform;
    // Read from the last call upwards: centre to origin, turn, then back to the area's place. For
    // a rectangle at (100, 50) of 200 x 80 turned by 90 degrees, the centre stays at (200, 90) and
    // the item's corner (0, 0) lands at (240, -10).
    transform.translate(rect.x(), rect.y());
    transform.translate(halfWidth, halfHeight);
    transform.rotate(position.rotation());
    transform.translate(-halfWidth, -halfHeight);
    bool changed = false;
    if (transform != this->transform()) {
        setTransform(transform);
        changed = true;
    }
    const qreal z = position.zPosition();
    if (z != zValue()) {
        setZValue(z);
        changed = true;
    }
    if (changed)
        updateGeometry();
}

void ETGraphicsItemCalendarium::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const int flags = ETRenderFlags::of(painter);
    // Either flag is enough, whereas paintsPictures refuses text-only output.
    if (!ETRenderFlags::has(flags, ETRenderFlags::Content) && !ETRenderFlags::has(flags, ETRenderFlags::TextOnly))
        return;
    ETCalendariumRenderer* renderer = myCalendarium ? myCalendarium->renderer() : nullptr;
    if (!renderer)
        return;
    clipToOwnBundle(painter, flags);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    // The size is read from the area now, but boundingRect holds the one from the last
    // updateContent, which must therefore follow a resize.
    const QRect rect(QPoint(0, 0), myCalendarium->position().rect().size());
    // The canvas has no date of its own: the invalid date lets the area choose.
    renderer->paint(painter, rect, 1.0, static_cast<uint>(flags), QDate());
}

void ETGraphicsItemCalendarium::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    ETPhotoFunArea* target = area() ? area() : ETCanvasEditorAccess::instance()->currentArea();
    if (target)
        ETCanvasEditorAccess::instance()->editContent(target);
    // The event is consumed even when there was no area to edit.
    event->accept();
}
