#include "ETGraphicsItemText.h"

#include "ETPhotoFunController.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QTextCursor>

ETGraphicsItemText::ETGraphicsItemText(ETPhotoFunArea* area, QGraphicsItem* parent)
    : QGraphicsTextItem(parent), myArea(area)
{
}

void ETGraphicsItemText::removeFromScene()
{
    removeItemFromScene(this);
}

void ETGraphicsItemText::setItemTransform(const QTransform& transform)
{
    setTransform(transform, false);
}

void ETGraphicsItemText::clearTextSelection()
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    cursor.clearSelection();
    setTextCursor(cursor);
}

void ETGraphicsItemText::showContextMenu(QGraphicsSceneContextMenuEvent* event)
{
    ETPhotoFunController::instance()->showContextMenu(event ? event->widget() : nullptr);
}
