/*
 * Shows the selection frame and turns mouse gestures on it into calls to the adorner, which is its
 * parent item. A press begins a move interaction, each drag step passes the current and the
 * pressed point in scene coordinates, and the release ends it. One active flag gates these calls
 * and the cursor alike.
 */
#include "ETGraphicsAdornerMoveRect.h"

#include "ETGraphicsAdorner.h"
#include "ETMouseCursorManager.h"
#include "ETRenderFlags.h"

#include <QBrush>
#include <QGraphicsSceneMouseEvent>
#include <QPen>

ETGraphicsAdornerMoveRect::ETGraphicsAdornerMoveRect(ETGraphicsAdorner* adorner, int kind)
    : QGraphicsPathItem(adorner), myKind(kind)
{
    // myActive starts as true, so the cursor must be set here: a later setActive(true) returns
    // early. During construction the virtual rectCursor() resolves to this class's version, not to
    // an override.
    updateCursor();
    const QColor colour = adorner->look().frame;
    if (myKind == 0) {
        setBrush(QBrush(colour, Qt::SolidPattern));
        // Width 0 makes a cosmetic pen, which stays one pixel wide at any zoom.
        setPen(QPen(colour, 0));
    } else {
        // Invisible, yet its path still catches the mouse.
        setBrush(Qt::NoBrush);
        setPen(Qt::NoPen);
    }
}

ETGraphicsAdorner* ETGraphicsAdornerMoveRect::adorner() const
{
    // Null without a parent or with a parent of another type, so the mouse handlers test the
    // result.
    return dynamic_cast<ETGraphicsAdorner*>(parentItem());
}

void ETGraphicsAdornerMoveRect::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const int flags = ETRenderFlags::of(painter);
    // Only the editor's view shows it, never a rendered page.
    if (!(flags & ETRenderFlags::EditorView) || (flags & ETRenderFlags::TextOnly))
        return;
    QGraphicsPathItem::paint(painter, option, widget);
}

QCursor ETGraphicsAdornerMoveRect::rectCursor() const
{
    return ETMouseCursorManager::instance()->cursor(5, 0);
}

void ETGraphicsAdornerMoveRect::setActive(bool active)
{
    if (active == myActive)
        return;
    myActive = active;
    updateCursor();
}

void ETGraphicsAdornerMoveRect::updateCursor()
{
    if (!ETMouseCursorManager::available())
        return;
    if (myActive)
        setCursor(rectCursor());
    else
        unsetCursor();
}

void ETGraphicsAdornerMoveRect::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Taken in any case: an inactive frame keeps the press from the items below.
    ETGraphicsAdorner* owner = adorner();
    if (myActive && owner)
        owner->beginInteraction(ETGraphicsAdorner::Move, mapToScene(event->pos()), ETGraphicsAdorner::MoveRect,
                                event->screenPos());
}

void ETGraphicsAdornerMoveRect::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    ETGraphicsAdorner* owner = adorner();
    if (myActive && owner)
        owner->handleMove(mapToScene(event->pos()), mapToScene(event->buttonDownPos(Qt::LeftButton)),
                          event->screenPos());
}

void ETGraphicsAdornerMoveRect::mouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    ETGraphicsAdorner* owner = adorner();
    if (myActive && owner)
        owner->endInteraction();
}
