#include "ETGraphicsItemHole.h"

#include "ETCanvasEditorAccess.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsItemHoleBackside.h"
#include "ETGraphicsScene.h"
#include "ETPhotoFunHole.h"
#include "ETPhotoFunPage.h"
#include "ETRenderFlags.h"

#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSet>

namespace {

// The holes whose paint runs on this thread: a hole page that shows the
// cut-out itself must not paint it again and again.
thread_local QSet<const ETGraphicsItemHole*> holesBeingPainted;

} // namespace

ETGraphicsItemHole::ETGraphicsItemHole(ETPhotoFunHole* area, QGraphicsItem* parent)
    : ETGraphicsItemAbstract(area, parent)
{
    setAcceptHoverEvents(true);
    setToolTip(ETGraphicsItemHoleBackside::nextPageHint());
}

void ETGraphicsItemHole::updateContent()
{
    ETGraphicsItemAbstract::updateContent();
    // A cut-out shows no picture: keep the hint instead of the base's empty tooltip.
    if (toolTip().isEmpty())
        setToolTip(ETGraphicsItemHoleBackside::nextPageHint());
    if (auto* hole = dynamic_cast<ETPhotoFunHole*>(area()))
        myShownPosition = hole->holePosition();
}

void ETGraphicsItemHole::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const int flags = ETRenderFlags::of(painter);
    if (!paintsPictures(flags))
        return;
    const QRectF r = boundingRect();
    painter->save();
    clipToOwnBundle(painter, flags);
    painter->setClipRect(r);
    auto* hole = dynamic_cast<ETPhotoFunHole*>(area());
    ETPhotoFunPage* holePage = hole ? hole->holePage() : nullptr;
    ETFotoBookPageBundle* holeSpread = holePage ? holePage->buddies() : nullptr;
    ETGraphicsScene* holeScene = holeSpread ? holeSpread->scene() : nullptr;
    // Without the page behind the cut-out, or painting through a page that
    // shows this cut-out again, only the frame is drawn.
    if (holeScene && !holesBeingPainted.contains(this)) {
        holesBeingPainted.insert(this);
        const QRectF source = hole->holePosition().toFirstBuddyCoordinates().rect();
        painter->save();
        holeScene->render(painter, r, source, Qt::KeepAspectRatio);
        painter->restore();
        holesBeingPainted.remove(this);
    }
    painter->setPen(QPen(Qt::gray, 8));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(r);
    painter->restore();
}

void ETGraphicsItemHole::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // A click leads to the page behind the cut-out and leaves the selection as it is.
    auto* hole = dynamic_cast<ETPhotoFunHole*>(area());
    if (hole && hole->holePage())
        ETCanvasEditorAccess::instance()->gotoPage(hole->holePage());
    event->accept();
}

void ETGraphicsItemHole::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    event->ignore();
}
