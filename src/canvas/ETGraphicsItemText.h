#pragma once

#include "ETGraphicsItem.h"

#include <QGraphicsTextItem>

class QGraphicsSceneContextMenuEvent;

// The editable text item of a text area: it clears its selected text when
// the scene's selection changes and opens its menu on request.
class ETGraphicsItemText : public QGraphicsTextItem, public ETGraphicsItem
{
    Q_OBJECT

public:
    explicit ETGraphicsItemText(ETPhotoFunArea* area, QGraphicsItem* parent = nullptr);

    ETPhotoFunArea* area() const override { return myArea; }
    QRectF itemRect() const override { return boundingRect(); }
    void removeFromScene() override;
    void setItemTransform(const QTransform& transform) override;

    // Drops the selection inside the text, keeping the cursor's place.
    virtual void clearTextSelection();
    // The text's menu; the event position is in item coordinates.
    virtual void showContextMenu(QGraphicsSceneContextMenuEvent* event);

private:
    ETPhotoFunArea* myArea;
};
