/*
 * Shows the scene of one bundle and keeps it fitted: the transform is rebuilt from the display
 * rotation, the zoom factor, the scene rect and the viewport's size when one of them changes.
 * Render flags travel to the painting code inside the view's render hints. The white paper beneath
 * the pages goes into a cached background, so code that changes the pages or the scene rect has to
 * drop that cache. setPageBundle() ties this together: it swaps the scene, drops the cache, refits
 * if the extent differs, then sets the grid's visibility.
 */
#include "ETGraphicsPagesView.h"

#include "ETAppearanceConfig.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsScene.h"
#include "ETPhotoFunPage.h"
#include "ETRenderFlags.h"

#include <QGraphicsItem>
#include <QPainter>

#include <algorithm>

namespace {

// The preview's flags: the grid layer is left as the bundle made it.
constexpr int PreviewFlags = 0x3803000;

} // namespace

ETGraphicsPagesView::ETGraphicsPagesView(QWidget* parent) : QGraphicsView(parent)
{
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setDragMode(QGraphicsView::RubberBandDrag);
    setRenderHint(QPainter::Antialiasing, true);
    setCacheMode(QGraphicsView::CacheBackground);
    ETAppearanceConfig::instance()->setViewBackground(this, 29);
}

void ETGraphicsPagesView::drawBackground(QPainter* painter, const QRectF& rect)
{
    QGraphicsView::drawBackground(painter, rect);
    auto* canvas = qobject_cast<ETGraphicsScene*>(scene());
    ETFotoBookPageBundle* bundle = canvas ? canvas->bundle() : nullptr;
    if (!bundle)
        return;
    painter->save();
    // A line of one screen pixel, whatever the zoom.
    painter->setPen(QPen(QColor(96, 96, 96), 0));
    painter->setBrush(Qt::white);
    for (ETPhotoFunPage* page : bundle->pages()) {
        if (!page || page->decorationRule())
            continue;
        const QRectF paper(bundle->pageOffset(page), page->usableSize());
        if (paper.intersects(rect))
            painter->drawRect(paper);
    }
    painter->restore();
}

void ETGraphicsPagesView::applyRenderFlags()
{
    setRenderHints(ETRenderFlags::withFlags(renderHints(), myRenderFlags));
}

void ETGraphicsPagesView::setRenderFlags(int flags)
{
    myRenderFlags = flags;
    applyRenderFlags();
    update();
}

void ETGraphicsPagesView::setGrid(bool on)
{
    if (on)
        myRenderFlags |= ETRenderFlags::Grid;
    else
        myRenderFlags &= ~ETRenderFlags::Grid;
    applyRenderFlags();
}

void ETGraphicsPagesView::applyTransform(const QSizeF& viewport, const QSizeF& scene)
{
    resetTransform();
    rotate(myDisplayRotation);
    double w = scene.width();
    double h = scene.height();
    // A quarter turn swaps the sides: a 4000 x 2000 scene turned by 90 degrees needs 2000 x 4000,
    // so a 1000 x 800 viewport gives min(0.5, 0.2) = 0.2, and zoom 2 makes it 0.4.
    if (myDisplayRotation % 180 != 0)
        std::swap(w, h);
    // An empty scene stays turned but unscaled; the division below needs sides above zero.
    if (w <= 0 || h <= 0)
        return;
    const double fit = std::min(viewport.width() / w, viewport.height() / h);
    scale(myZoomFactor * fit, myZoomFactor * fit);
}

void ETGraphicsPagesView::setZoomFactor(double factor)
{
    myZoomFactor = factor;
    refit();
}

void ETGraphicsPagesView::setDisplayRotation(int degrees)
{
    if (degrees == myDisplayRotation)
        return;
    myDisplayRotation = degrees;
    refit();
}

void ETGraphicsPagesView::updateSceneRect(const QRectF& rect)
{
    applyTransform(QSizeF(maximumViewportSize()), rect.size());
    setSceneRect(rect);
    resetCachedContent();
    QGraphicsView::updateSceneRect(rect);
}

void ETGraphicsPagesView::setViewCenter(QPointF centre)
{
    // The centre is a fraction of the scene rect: 0.5 on a rect from -400 to 4600 means x = 2100.
    const QRectF r = sceneRect();
    centerOn(r.x() + centre.x() * r.width(), r.y() + centre.y() * r.height());
}

void ETGraphicsPagesView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    // refit() measures the viewport as if it had no scroll bars, so one that appears does not
    // alter the fit.
    refit();
}

void ETGraphicsPagesView::setPageBundle(ETFotoBookPageBundle* bundle)
{
    // Rect and item bounds are read before setScene(), while the view still shows the old scene.
    const QRectF oldRect = sceneRect();
    QRectF oldItems;
    if (scene()) {
        scene()->clearSelection();
        oldItems = scene()->itemsBoundingRect();
    }
    myBundle = bundle;
    ETGraphicsScene* newScene = bundle ? bundle->scene() : nullptr;
    setScene(newScene);
    // The cached background holds the paper of the pages shown before.
    resetCachedContent();
    if (!newScene)
        return;
    newScene->clearSelection();
    // Once per scene, however often it is shown again.
    connect(newScene, &ETGraphicsScene::selectedAreasChanged, this, &ETGraphicsPagesView::selectedAreasChanged,
            Qt::UniqueConnection);
    const QRectF newRect = newScene->sceneRect();
    // With equal rects the transform still holds, so the areas of the old and new items are
    // repainted instead.
    if (newRect != oldRect) {
        applyTransform(QSizeF(maximumViewportSize()), newRect.size());
        setSceneRect(newRect);
    } else {
        updateScene({oldItems, newScene->itemsBoundingRect()});
    }
    // Visibility is a state of the scene's layer, so other views of the same scene see the change
    // too.
    if (myRenderFlags != PreviewFlags) {
        if (QGraphicsItem* grid = newScene->layer(3))
            grid->setVisible((myRenderFlags & ETRenderFlags::Grid) != 0);
    }
}
