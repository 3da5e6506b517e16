#pragma once

#include "ETGraphicsItemAbstract.h"
#include "ETPhotoFunPosition.h"

class ETPhotoFunHole;

// Canvas item of a cut-out area: shows the part of the hole page the cut-out
// lies over, rendered from that page's own scene, in a grey frame; a click
// leads to the hole page instead of selecting the cut-out.
class ETGraphicsItemHole : public ETGraphicsItemAbstract
{
public:
    explicit ETGraphicsItemHole(ETPhotoFunHole* area, QGraphicsItem* parent = nullptr);

    // Also takes the place on the hole page the cut-out shows.
    void updateContent() override;
    // The part of the hole page shown, as the area last reported it.
    ETPhotoFunPosition shownPosition() const { return myShownPosition; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    ETPhotoFunPosition myShownPosition;
};
