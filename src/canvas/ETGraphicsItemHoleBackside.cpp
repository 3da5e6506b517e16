#include "ETGraphicsItemHoleBackside.h"

#include "ETAppearanceConfig.h"
#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunHoleBackside.h"
#include "ETRenderFlags.h"

#include <QGraphicsSceneDragDropEvent>
#include <QPainter>

ETGraphicsItemHoleBackside::ETGraphicsItemHoleBackside(ETPhotoFunHoleBackside* area, QGraphicsItem* parent)
    : ETGraphicsItemAbstract(area, parent)
{
    setAcceptHoverEvents(true);
    setToolTip(nextPageHint());
}

QString ETGraphicsItemHoleBackside::nextPageHint()
{
    return tr("Bitte wechseln Sie zur nächsten Seite");
}

void ETGraphicsItemHoleBackside::updateContent()
{
    ETGraphicsItemAbstract::updateContent();
    // A cut-out shows no picture: keep the hint instead of the base's empty tooltip.
    if (toolTip().isEmpty())
        setToolTip(nextPageHint());
}

void ETGraphicsItemHoleBackside::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const int flags = ETRenderFlags::of(painter);
    if (!paintsPictures(flags))
        return;
    const QRectF r = boundingRect();
    painter->save();
    clipToOwnBundle(painter, flags);
    painter->setClipRect(r);

    // The brush's gradient is laid out in scene coordinates: the rectangle
    // goes to the scene and is drawn with the item's own transform taken out.
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(ETAppearanceConfig::instance()->brush(29));
    painter->setTransform(transform().inverted() * painter->transform());
    painter->drawPolygon(mapToScene(r));
    painter->restore();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(Qt::gray, 6));
    painter->setBrush(Qt::NoBrush);
    painter->setClipRect(r);
    painter->drawRect(r.adjusted(5, 5, -5, -5));
    painter->restore();
    painter->restore();
}

void ETGraphicsItemHoleBackside::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    event->ignore();
}
