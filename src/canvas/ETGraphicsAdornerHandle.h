#pragma once

#include <QColor>
#include <QCursor>
#include <QGraphicsItem>
#include <QObject>
#include <QTimeLine>

class ETGraphicsAdorner;
class QAbstractGraphicsShapeItem;
class QGraphicsSceneMouseEvent;

// One of the nine handles of the selection adorner: a corner or edge handle
// that resizes, or the rotation handle. It draws itself round or square in
// the appearance colours, shows a resize cursor that follows the frame's
// turn, pulses softly while the pointer rests on it, and passes its mouse
// gestures to the adorner.
class ETGraphicsAdornerHandle : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    ETGraphicsAdornerHandle(ETGraphicsAdorner* adorner, int kind);
    ~ETGraphicsAdornerHandle() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // The cursor of the handle's kind for a screen angle.
    virtual QCursor handleCursor(bool pressed, double angle);

    ETGraphicsAdorner* adorner() const;
    int kind() const { return myKind; }
    bool isRound() const { return myRound != 0; }
    // The screen angle the current cursor was made for; -1111 before the first.
    double cursorAngle() const { return myCursorAngle; }
    QAbstractGraphicsShapeItem* highlightItem() const { return myHighlight; }
    QTimeLine* timeLine() { return &myTimeLine; }
    QColor fillColor() const { return myFillColor; }
    QColor outlineColor() const { return myOutlineColor; }

    // Makes a new cursor when the handle's turn on the screen changed.
    void updateCursor();

public slots:
    void animationFrameChanged(int theFrameNr);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    bool isResizeHandle() const { return myKind >= 1 && myKind <= 128; }

    int myKind;
    double myCursorAngle = -1111.0;
    double mySnapStep = 15.0;
    QColor myFillColor;
    QColor myOutlineColor;
    int myRound = 1;
    QGraphicsSceneMouseEvent* myMouseEvent = nullptr;
    QAbstractGraphicsShapeItem* myHighlight = nullptr;
    QTimeLine myTimeLine;
};
