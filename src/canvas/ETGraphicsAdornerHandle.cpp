/*
 * Draws one round or square grab handle and turns its mouse events into calls on the adorner that
 * is its parent item. A press begins a resize or rotate gesture, moves pass on its steps and the
 * release ends it; the areas themselves are left to the adorner. Colours and shape are copied from
 * the adorner at construction, while the size is read from it on demand. With animated handles,
 * hovering shows a child item whose opacity pulses, driven by the time line.
 */
#include "ETGraphicsAdornerHandle.h"

#include "ETGraphicsAdorner.h"
#include "ETMouseCursorManager.h"
#include "ETRenderFlags.h"

#include <QBrush>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

// The adorner, as item parent, deletes the handle, so the QObject side gets no parent that would
// be a second owner.
ETGraphicsAdornerHandle::ETGraphicsAdornerHandle(ETGraphicsAdorner* adorner, int kind)
    : QObject(nullptr), QGraphicsItem(adorner), myKind(kind), myTimeLine(700)
{
    const ETGraphicsAdorner::Look& look = adorner->look();
    myFillColor = look.handleFill;
    myFillColor.setAlpha(200);
    myOutlineColor = look.handleOutline;
    myRound = look.roundHandles;
    updateCursor();
    if (look.animatedHandles) {
        if (myRound)
            myHighlight = new QGraphicsEllipseItem(boundingRect(), this);
        else
            myHighlight = new QGraphicsRectItem(boundingRect(), this);
        myHighlight->setPen(Qt::NoPen);
        QColor glow = myFillColor;
        glow.setAlpha(64);
        myHighlight->setBrush(QBrush(glow, Qt::SolidPattern));
        myHighlight->hide();
        // Scaling works about the item's origin, which is the middle of boundingRect(), so the
        // glow stays centred on the handle.
        myHighlight->setScale(1.7);
        myTimeLine.setFrameRange(0, 10);
        // Zero loops means running until stopped.
        myTimeLine.setLoopCount(0);
        connect(&myTimeLine, &QTimeLine::frameChanged, this, &ETGraphicsAdornerHandle::animationFrameChanged);
        setAcceptHoverEvents(true);
    } else {
        setAcceptHoverEvents(false);
    }
}

ETGraphicsAdornerHandle::~ETGraphicsAdornerHandle()
{
    myTimeLine.stop();
}

// Null when the parent item is not an adorner; callers check for that.
ETGraphicsAdorner* ETGraphicsAdornerHandle::adorner() const
{
    return dynamic_cast<ETGraphicsAdorner*>(parentItem());
}

// Centred on the origin, so the item's position is the handle's middle: a diameter of 20 gives
// (-10, -10, 20, 20).
QRectF ETGraphicsAdornerHandle::boundingRect() const
{
    const ETGraphicsAdorner* owner = adorner();
    const double d = owner ? owner->handleDiameter() : 0.0;
    return QRectF(-d / 2, -d / 2, d, d);
}

void ETGraphicsAdornerHandle::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const int flags = ETRenderFlags::of(painter);
    // Only the editor's view shows it, never a rendered page.
    if (!(flags & ETRenderFlags::EditorView) || (flags & ETRenderFlags::TextOnly))
        return;
    painter->setBrush(QBrush(myFillColor, Qt::SolidPattern));
    // Width 0 makes a cosmetic pen, one pixel wide at any zoom.
    painter->setPen(QPen(myOutlineColor, 0));
    if (myRound)
        painter->drawEllipse(boundingRect());
    else
        painter->drawRect(boundingRect());
}

// Opposite handles share a cursor because they pull along the same line. The pressed state only
// matters for the default hand cursor.
QCursor ETGraphicsAdornerHandle::handleCursor(bool pressed, double angle)
{
    ETMouseCursorManager* cursors = ETMouseCursorManager::instance();
    switch (myKind) {
    case ETGraphicsAdorner::Top:
    case ETGraphicsAdorner::Bottom:
        return cursors->cursor(1, angle);
    case ETGraphicsAdorner::Left:
    case ETGraphicsAdorner::Right:
        return cursors->cursor(2, angle);
    case ETGraphicsAdorner::TopLeft:
    case ETGraphicsAdorner::BottomRight:
        return cursors->cursor(4, angle);
    case ETGraphicsAdorner::TopRight:
    case ETGraphicsAdorner::BottomLeft:
        return cursors->cursor(3, angle);
    case ETGraphicsAdorner::Rotation:
        // The rotation cursor never turns.
        return cursors->cursor(7, 0);
    default:
        return QCursor(pressed ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
    }
}

void ETGraphicsAdornerHandle::updateCursor()
{
    if (!ETMouseCursorManager::available())
        return;
    // The handle's turn on the screen, clockwise from upright, in [0, 360).
    const QTransform m = sceneTransform();
    // The arc cosine only yields 0 to 180, and p, the turned up direction, tells the halves apart.
    // At 300 degrees m11 is 0.5, giving 60; p.x is negative, so the result is 360 - 60 = 300. The
    // clamp keeps rounding from producing NaN.
    double a = std::acos(std::clamp(m.m11(), -1.0, 1.0)) * 180.0 / M_PI;
    const QPointF p(-m.m21(), -m.m22());
    if (p.x() < 0 && p.y() != 0)
        a = 360.0 - a;
    // Exact quarter turns are set directly. At 270 degrees p.y is 0, so the correction above is
    // skipped and the angle would stay at 90.
    if (p.x() > 0 && p.y() == 0)
        a = 90.0;
    else if (p.x() == 0 && p.y() > 0)
        a = 180.0;
    else if (p.x() < 0 && p.y() == 0)
        a = 270.0;
    else if (p.x() == 0 && p.y() <= 0)
        a = 0.0;
    if (a != myCursorAngle) {
        setCursor(handleCursor(false, a));
        myCursorAngle = a;
    }
}

void ETGraphicsAdornerHandle::animationFrameChanged(int theFrameNr)
{
    if (!myHighlight)
        return;
    const int e = myTimeLine.endFrame();
    // One sine period spans the frame range, so the loop closes without a jump: with end frame 10,
    // alpha is 74 at frames 0 and 10, 3 at frame 2 and 144 at frame 8.
    const int alpha = static_cast<int>((1.0 - (0.5 + 0.5 * std::sin(6.283185307 / e * theFrameNr))) * 148);
    QColor glow = myFillColor;
    glow.setAlpha(alpha);
    myHighlight->setBrush(QBrush(glow, Qt::SolidPattern));
}

void ETGraphicsAdornerHandle::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Qt owns the event, so the pointer is cleared again before the handler returns.
    myMouseEvent = event;
    if (myHighlight) {
        myHighlight->hide();
        myTimeLine.stop();
    }
    ETGraphicsAdorner* owner = adorner();
    if (owner && isResizeHandle())
        owner->beginInteraction(ETGraphicsAdorner::Resize, mapToScene(event->pos()), myKind, QPoint(0, 0));
    else if (owner && myKind == ETGraphicsAdorner::Rotation)
        owner->beginInteraction(ETGraphicsAdorner::Rotate, mapToScene(event->pos()), myKind, QPoint(0, 0));
    // The press stays accepted: the following moves come to this handle.
    myMouseEvent = nullptr;
}

void ETGraphicsAdornerHandle::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    myMouseEvent = event;
    ETGraphicsAdorner* owner = adorner();
    if (owner && isResizeHandle()) {
        owner->handleResize(event->scenePos(), event->buttonDownScenePos(Qt::LeftButton), myKind, event->screenPos(),
                            event->lastScenePos());
    } else if (owner && myKind == ETGraphicsAdorner::Rotation) {
        // Snapping only while the control key (the command key on the Mac) alone is held.
        const double snap = event->modifiers() == Qt::ControlModifier ? mySnapStep : 0.0;
        owner->handleRotate(mapToScene(event->pos()), mapToScene(event->buttonDownPos(Qt::LeftButton)), snap,
                            event->screenPos());
    }
    myMouseEvent = nullptr;
}

void ETGraphicsAdornerHandle::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    myMouseEvent = event;
    ETGraphicsAdorner* owner = adorner();
    // The range covers the eight resize kinds and Rotation (256), but not MoveRect (512).
    if (owner && myKind >= 1 && myKind <= ETGraphicsAdorner::Rotation)
        owner->endInteraction();
    myMouseEvent = nullptr;
}

void ETGraphicsAdornerHandle::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsItem::hoverEnterEvent(event);
    if (myHighlight) {
        myHighlight->show();
        // Starting a running time line again would only draw a warning from Qt.
        if (myTimeLine.state() != QTimeLine::Running)
            myTimeLine.start();
    }
}

void ETGraphicsAdornerHandle::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsItem::hoverLeaveEvent(event);
    if (myHighlight) {
        myHighlight->hide();
        myTimeLine.stop();
    }
}
