/*
 * Keeps a canvas item in step with its area. updatePosition carries over centre, rotation and
 * stacking, and updateContent size, border and tooltip, both in the coordinates of the first buddy
 * page. A context menu request first settles the selection and then opens the editor's menu.
 * Subclasses paint, using the flag test and the clipping helper from here.
 */
#include "ETGraphicsItemAbstract.h"

#include "ETCanvasEditorAccess.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsImageCache.h"
#include "ETGraphicsItemBorder.h"
#include "ETGraphicsScene.h"
#include "ETImage.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunPage.h"
#include "ETRenderFlags.h"

#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>

// The border gets this item twice, as graphics parent, which deletes it, and as owner, which it
// asks for area and rectangle. It only stores the owner pointer here, since this object is still
// being built.
ETGraphicsItemAbstract::ETGraphicsItemAbstract(ETPhotoFunArea* area, QGraphicsItem* parent)
    : QGraphicsItem(parent), myArea(area), myBorder(new ETGraphicsItemBorder(this, this))
{
    setEnabled(true);
    setFlag(QGraphicsItem::ItemIsSelectable);
}

ETGraphicsItemAbstract::~ETGraphicsItemAbstract()
{
    // The area serves only as a key and is not dereferenced, so it may already be gone.
    ETGraphicsImageCache::instance()->removeImagesOf(myArea);
}

QRectF ETGraphicsItemAbstract::boundingRect() const
{
    // Integer halves keep the edges on whole units: a width of 101 runs from -50 to 51.
    const int w = mySize.width();
    const int h = mySize.height();
    return QRectF(-(w / 2), -(h / 2), w, h);
}

void ETGraphicsItemAbstract::updatePosition()
{
    if (!myArea)
        return;
    const ETPhotoFunPosition position = myArea->position().toFirstBuddyCoordinates();
    QTransform transform;
    const QPoint centre = position.rect().center();
    // Qt applies the later call to the points first, so the item turns about its own centre and is
    // then moved into place.
    transform.translate(centre.x(), centre.y());
    transform.rotate(position.rotation());
    bool changed = false;
    if (transform != this->transform()) {
        setTransform(transform);
        changed = true;
    }
    // Whole levels become odd z-values: 3 gives 7 and 4 gives 9, leaving 8 free between them.
    const qreal z = 2.0 * myArea->position().zPosition() + 1;
    if (z != zValue()) {
        setZValue(z);
        changed = true;
    }
    if (changed)
        update(boundingRect());
}

void ETGraphicsItemAbstract::updateContent()
{
    if (!myArea) {
        myBorder->setVisible(false);
        return;
    }
    const QSize size = myArea->position().toFirstBuddyCoordinates().rect().size();
    if (size != mySize) {
        // The scene must be told while boundingRect still returns the old size, or its index goes
        // stale.
        prepareGeometryChange();
        mySize = size;
    }
    myBorder->setVisible(isVisible() && myArea->drawsBorder());
    // For an area that exists, updateLook sets the visibility again and has the last word, so an
    // empty area shows no border.
    myBorder->updateLook();
    update(boundingRect());
    ETImage* image = myArea->image();
    // Damage takes precedence over poor quality, and an area without an image clears the earlier
    // tooltip.
    if (image && image->isDamagedWithoutWaiting()) {
        setToolTip(tr("%1:\nDie Datei konnte nicht vollständig gelesen werden. Wahrscheinlich ist die "
                      "Bildinformation defekt.")
                       .arg(image->fileInfo().fileName()));
    } else if (image && !myArea->isAcceptable()) {
        setToolTip(tr("%1:\nFür eine gute Qualität verkleinern Sie bitte den Rahmen oder den Zoomfaktor!")
                       .arg(image->fileInfo().fileName()));
    } else if (image) {
        setToolTip(image->fileInfo().fileName());
    } else {
        setToolTip(QString());
    }
}

void ETGraphicsItemAbstract::removeFromScene()
{
    removeItemFromScene(this);
}

void ETGraphicsItemAbstract::setItemTransform(const QTransform& transform)
{
    setTransform(transform, false);
}

ETFotoBookPageBundle* ETGraphicsItemAbstract::bundle() const
{
    ETPhotoFunPage* page = myArea ? myArea->position().toFirstBuddyCoordinates().page() : nullptr;
    return page ? page->buddies() : nullptr;
}

void ETGraphicsItemAbstract::showContextMenu(QGraphicsSceneContextMenuEvent* event)
{
    auto* canvas = qobject_cast<ETGraphicsScene*>(scene());
    const ETPhotoFunAreaList pressed = canvas ? canvas->areasAtLastRightPress() : ETPhotoFunAreaList();
    // In another kind of scene the list is empty, so this area alone becomes selected.
    if (!pressed.contains(myArea)) {
        if (scene())
            scene()->clearSelection();
        setSelected(true);
    } else {
        // This area goes first and the others keep their order: opened on B, the areas A, B, C are
        // selected as B, A, C. The selection is set before the menu opens.
        ETPhotoFunAreaList ordered(myArea);
        for (ETPhotoFunArea* other : pressed) {
            if (other != myArea)
                ordered.append(other);
        }
        ETCanvasEditorAccess::instance()->setSelectedAreas(ordered);
    }
    ETCanvasEditorAccess::instance()->showContextMenu(event ? event->widget() : nullptr);
}

void ETGraphicsItemAbstract::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The right button belongs to the scene's context menu.
    if (event->button() == Qt::RightButton) {
        // Accepting the press keeps it from passing on to items underneath.
        event->accept();
        return;
    }
    QGraphicsItem::mousePressEvent(event);
}

bool ETGraphicsItemAbstract::paintsPictures(int flags)
{
    return ETRenderFlags::has(flags, ETRenderFlags::Content) && !ETRenderFlags::has(flags, ETRenderFlags::TextOnly);
}

void ETGraphicsItemAbstract::clipToOwnBundle(QPainter* painter, int flags) const
{
    if (ETFotoBookPageBundle* spread = bundle())
        clipToBundle(this, painter, spread, !ETRenderFlags::has(flags, ETRenderFlags::WithBleed));
}
