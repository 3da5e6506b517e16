#pragma once

#include <QCursor>
#include <QGraphicsPathItem>

class ETGraphicsAdorner;

// The frame of the selection adorner: the thin visible frame (kind 0) or
// the wide invisible band around it that catches the mouse (any other
// kind). While active a press on it moves the selection; while inactive it
// still takes the press, so the items below never receive it.
class ETGraphicsAdornerMoveRect : public QGraphicsPathItem
{
public:
    ETGraphicsAdornerMoveRect(ETGraphicsAdorner* adorner, int kind);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    virtual QCursor rectCursor() const;

    ETGraphicsAdorner* adorner() const;
    int kind() const { return myKind; }
    bool isMoveActive() const { return myActive; }
    // The adorner passes whether the selected areas may be moved.
    void setActive(bool active);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void updateCursor();

    int myKind;
    bool myActive = true;
};
