/*
 * Makes the canvas items for areas and backgrounds and moves them in and out of scenes.
 * attachPage() is the way in: it follows the page's area signals, then places areas, background,
 * surrounding and grid; detachPage() takes them out again without deleting them. In an
 * ETGraphicsScene an item becomes the child of a numbered layer item, while in another scene, or
 * where the layer is missing, it is added directly. An item can be in one scene at a time, so the
 * placing steps first take it out of a foreign one.
 */
#include "ETGraphicsCanvasMaker.h"

#include "ETGraphicsBackground.h"
#include "ETGraphicsGrid.h"
#include "ETGraphicsItem.h"
#include "ETGraphicsItemCalendarium.h"
#include "ETGraphicsItemClipart.h"
#include "ETGraphicsItemDummy.h"
#include "ETGraphicsItemHole.h"
#include "ETGraphicsItemHoleBackside.h"
#include "ETGraphicsItemImage.h"
#include "ETGraphicsItemShadow.h"
#include "ETGraphicsItemText.h"
#include "ETGraphicsScene.h"
#include "ETGraphicsSurrounding.h"
#include "ETLogInfo.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunClipart.h"
#include "ETPhotoFunDummy.h"
#include "ETPhotoFunHole.h"
#include "ETPhotoFunHoleBackside.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageDisplay.h"
#include "ETPhotoFunSurrounding.h"
#include "ETPhotoFunText.h"

#include <QDebug>
#include <QGraphicsScene>
#include <QHash>
#include <QMetaObject>
#include <QPair>

#include <mutex>

ETAreaView* ETGraphicsCanvasMaker::createImageItem(ETPhotoFunImageAbstract* area)
{
    return new ETGraphicsItemImage(area, nullptr);
}

ETAreaView* ETGraphicsCanvasMaker::createClipartItem(ETPhotoFunClipart* area)
{
    return new ETGraphicsItemClipart(area);
}

ETAreaView* ETGraphicsCanvasMaker::createDummyItem(ETPhotoFunDummy* area)
{
    return new ETGraphicsItemDummy(area);
}

ETAreaView* ETGraphicsCanvasMaker::createHoleItem(ETPhotoFunHole* area)
{
    return new ETGraphicsItemHole(area);
}

ETAreaView* ETGraphicsCanvasMaker::createHoleBacksideItem(ETPhotoFunHoleBackside* area)
{
    return new ETGraphicsItemHoleBackside(area);
}

ETAreaView* ETGraphicsCanvasMaker::createTextItem(ETPhotoFunText* area)
{
    return new ETGraphicsItemText(area);
}

ETAreaView* ETGraphicsCanvasMaker::createCalendariumItem(ETPhotoFunCalendarium* area)
{
    return new ETGraphicsItemCalendarium(area);
}

ETGraphicsBackground* ETGraphicsCanvasMaker::createBackgroundItem(ETPhotoFunBackground* background, int type)
{
    // The new item has no parent, no scene and an invalid size. It covers nothing until
    // updateBackgroundItem() has run and addBackgroundItems() has placed it.
    return new ETGraphicsBackground(background, type);
}

void ETGraphicsCanvasMaker::updateBackgroundItem(ETGraphicsBackground* item)
{
    if (item)
        item->updateGeometry();
}

void ETGraphicsCanvasMaker::deleteBackgroundItem(ETGraphicsBackground* item)
{
    // Deleting a QGraphicsItem also takes it out of its scene, and null is harmless.
    delete item;
}

ETGraphicsItemImage* ETGraphicsCanvasMaker::imageItem(ETAreaView* view) const
{
    return dynamic_cast<ETGraphicsItemImage*>(view);
}

ETGraphicsItemText* ETGraphicsCanvasMaker::textItem(ETAreaView* view) const
{
    return dynamic_cast<ETGraphicsItemText*>(view);
}

ETGraphicsItem* ETGraphicsCanvasMaker::canvasItem(QGraphicsItem* item) const
{
    return dynamic_cast<ETGraphicsItem*>(item);
}

ETGraphicsScene* ETGraphicsCanvasMaker::createBundleScene(ETFotoBookPageBundle* bundle)
{
    auto* scene = new ETGraphicsScene(bundle);
    // Hiding the layer hides its children too, so grids put under it later stay unseen until the
    // layer itself is shown.
    if (QGraphicsItem* grid = scene->layer(3))
        grid->setVisible(false);
    return scene;
}

QGraphicsScene* ETGraphicsCanvasMaker::graphicsScene(ETGraphicsScene* scene) const
{
    return scene;
}

void ETGraphicsCanvasMaker::adaptScene(ETGraphicsScene* scene)
{
    if (scene)
        scene->adaptToBundle();
}

void ETGraphicsCanvasMaker::followPage(ETPhotoFunPage* page)
{
    // The connections of each followed page; a page deleted since leaves
    // broken connections behind, which a new page at its address replaces.
    static QHash<const ETPhotoFunPage*, QPair<QMetaObject::Connection, QMetaObject::Connection>> followed;
    // Spreads of pages rendered off the GUI thread put their pages into scenes too.
    static std::mutex followedMutex;
    // Held to the end of the function, because the reference into the hash must not be used while
    // another thread inserts and moves entries.
    const std::lock_guard<std::mutex> lock(followedMutex);
    auto& connections = followed[page];
    // Both connections are live, so the page is already followed. Connecting again would run the
    // handlers twice for one signal.
    if (connections.first && connections.second)
        return;
    // Disconnecting an empty or broken connection does nothing, so this clears whichever half may
    // still be live.
    QObject::disconnect(connections.first);
    QObject::disconnect(connections.second);
    // The items go into the scene the page is in when it reports; in none
    // without a scene (they need not be made to be taken out).
    connections.first =
        QObject::connect(page, &ETPhotoFunPage::areasAdded, page, [](ETPhotoFunPage* from, ETPhotoFunAreaList areas) {
            if (from->scene())
                addAreaItems(from->scene(), areas);
        });
    // The page is also the context object, so Qt drops both connections when the page is deleted.
    connections.second = QObject::connect(page, &ETPhotoFunPage::areasRemoved, page,
                                          [](ETPhotoFunPage* from, ETPhotoFunAreaList areas) {
                                              if (from->scene())
                                                  removeAreaItems(areas);
                                          });
}

// surrounding and grid belong to the caller and are passed by reference: a null pointer is filled
// with a new item here, and the caller has to keep it for detachPage().
void ETGraphicsCanvasMaker::attachPage(ETPhotoFunPage* page, QGraphicsScene* scene, QGraphicsItem*& surrounding,
                                       QGraphicsItem*& grid)
{
    // From here on the signals bring in later areas; the next call adds those the page already
    // has.
    followPage(page);
    addAreaItems(scene, page->areas());
    addBackgroundItems(page, scene);
    auto* layered = qobject_cast<ETGraphicsScene*>(scene);
    if (!surrounding)
        surrounding = new ETGraphicsSurrounding(page);
    // Runs for an existing surrounding as well, since the scene or the rule's layer may differ
    // from the last time.
    placeSurrounding(page, scene, surrounding);
    if (!grid) {
        grid = new ETGraphicsGrid(page);
        if (layered && layered->layer(3))
            grid->setParentItem(layered->layer(3));
        else
            scene->addItem(grid);
    }
}

void ETGraphicsCanvasMaker::addBackgroundItems(ETPhotoFunPage* page, QGraphicsScene* scene)
{
    if (!page->background())
        return;
    auto* layered = qobject_cast<ETGraphicsScene*>(scene);
    for (ETGraphicsBackground* item : page->background()->graphicsItems()) {
        QGraphicsItem* layerItem = layered ? layered->layerFor(item->kind()) : nullptr;
        if (item->scene() && item->scene() != scene) {
            // Clearing the parent makes the item top-level but leaves it in its scene, so scene()
            // is still valid in the next line.
            item->setParentItem(nullptr);
            item->scene()->removeItem(item);
        }
        if (layerItem) {
            // Qt moves an item into the scene of its new parent, so no addItem() is needed.
            item->setParentItem(layerItem);
        } else {
            // Without a layer the item must not hang on an old parent. If it is already in this
            // scene, that is all there is to do.
            item->setParentItem(nullptr);
            if (item->scene() != scene)
                scene->addItem(item);
        }
        item->setVisible(true);
    }
}

void ETGraphicsCanvasMaker::placeSurrounding(ETPhotoFunPage* page, QGraphicsScene* scene, QGraphicsItem* surrounding)
{
    const ETPhotoFunSurrounding* rule = page->decorationRule();
    // A page without a decoration rule gets no surrounding placed; the item stays where it is.
    if (!surrounding || !scene || !rule)
        return;
    auto* layered = qobject_cast<ETGraphicsScene*>(scene);
    // The rule picks the layer: 18 if it is on top, otherwise 0. It is read on every call, so a
    // changed rule moves the item to the other layer.
    QGraphicsItem* layerItem = layered ? layered->layer(rule->isOnTop() ? 18 : 0) : nullptr;
    if (surrounding->scene() && surrounding->scene() != scene) {
        surrounding->setParentItem(nullptr);
        surrounding->scene()->removeItem(surrounding);
    }
    if (layerItem) {
        surrounding->setParentItem(layerItem);
    } else if (surrounding->scene() != scene) {
        scene->addItem(surrounding);
    }
    if (auto* drawn = dynamic_cast<ETGraphicsSurrounding*>(surrounding))
        drawn->updateSurrounding();
    else
        surrounding->setVisible(true);
}

void ETGraphicsCanvasMaker::detachPage(ETPhotoFunPage* page, QGraphicsItem* surrounding, QGraphicsItem* grid)
{
    // Nothing is deleted from here on, because removeItem() gives ownership back to the caller and
    // the items can be attached again. The connections made by followPage() stay as well; their
    // handlers do nothing while the page has no scene.
    removeAreaItems(page->areas());
    if (page->background()) {
        for (ETGraphicsBackground* item : page->background()->graphicsItems()) {
            item->setParentItem(nullptr);
            if (item->scene())
                item->scene()->removeItem(item);
        }
    }
    if (grid && grid->scene()) {
        grid->setParentItem(nullptr);
        grid->scene()->removeItem(grid);
    }
    if (surrounding && surrounding->scene()) {
        surrounding->setParentItem(nullptr);
        surrounding->scene()->removeItem(surrounding);
    }
}

void ETGraphicsCanvasMaker::addAreaItems(QGraphicsScene* scene, const ETPhotoFunAreaList& areas)
{
    auto* layered = qobject_cast<ETGraphicsScene*>(scene);
    for (ETPhotoFunArea* area : areas) {
        QGraphicsItem* item = area->graphicsItem();
        if (!item)
            continue;
        int key = ETPhotoFunPageDisplay::layerOfAreaType(area->areaType());
        if (key < 0) {
            qCDebug(zelkLog).noquote()
                << QStringLiteral("ETPhotoFunPage::addAreasToScene unkown areatype: %1").arg(area->areaType());
            // An unknown area type is logged and still shown: a layer of -1 becomes 5, so the area
            // does not vanish from the page.
            key = 5;
        }
        QGraphicsItem* layerItem = layered ? layered->layer(key) : nullptr;
        auto* picture = dynamic_cast<ETGraphicsItemImage*>(item);
        if (layerItem) {
            if (item->scene() && item->scene() != scene)
                item->scene()->removeItem(item);
            // A picture's shadow goes beside it.
            if (picture)
                picture->attachToParent(layerItem);
            else
                item->setParentItem(layerItem);
        } else if (item->scene() != scene) {
            // The picture is added first, so it already has a scene when attachToParent() runs.
            scene->addItem(item);
            if (picture)
                picture->attachToParent(nullptr);
        }
        // The attached shadow stands in for the moment: place it under its frame now.
        if (picture && picture->shadow())
            picture->shadow()->followOwner(picture);
        // Comes last, so the item is shown only after it has its parent and its shadow is in
        // place.
        item->setVisible(true);
    }
}

void ETGraphicsCanvasMaker::removeAreaItems(const ETPhotoFunAreaList& areas)
{
    for (ETPhotoFunArea* area : areas) {
        QGraphicsItem* item = area->graphicsItem();
        if (!item)
            continue;
        // An ETGraphicsItem has its own way out of the scene; the plain steps below are for items
        // of other types.
        if (auto* canvasItem = dynamic_cast<ETGraphicsItem*>(item)) {
            canvasItem->removeFromScene();
        } else {
            item->setParentItem(nullptr);
            if (item->scene())
                item->scene()->removeItem(item);
        }
    }
}

void ETGraphicsCanvasMaker::updateSurrounding(QGraphicsItem* surrounding)
{
    if (auto* drawn = dynamic_cast<ETGraphicsSurrounding*>(surrounding))
        drawn->updateSurrounding();
}

QGraphicsItem* ETGraphicsCanvasMaker::replaceGrid(ETPhotoFunPage* page, QGraphicsScene* scene, QGraphicsItem* old)
{
    // Takes the old grid out of its scene as well; null is allowed. The caller's pointer is
    // invalid afterwards and must be replaced by the returned one.
    delete old;
    auto* grid = new ETGraphicsGrid(page);
    auto* layered = qobject_cast<ETGraphicsScene*>(scene);
    // The scene may be null neither here nor below: without layer 3 the grid is added to it
    // directly.
    if (layered && layered->layer(3))
        grid->setParentItem(layered->layer(3));
    else
        scene->addItem(grid);
    return grid;
}

void ETGraphicsCanvasMaker::drawEmptyImage(QPainter* painter, const QRect& rect, int flags) const
{
    ETGraphicsItemImage::drawEmptyImage(painter, rect, flags);
}

void ETGraphicsCanvasMaker::drawPlaceholder(QPainter* painter, const QSize& size, bool withSun) const
{
    ETGraphicsItemImage::drawPlaceholder(painter, size, withSun);
}

void ETGraphicsCanvasMaker::install()
{
    // Never deleted: areas made late in the program's end still ask it.
    static auto* maker = new ETGraphicsCanvasMaker;
    // The maker is created on the first call only; a further call installs the same one again.
    ETCanvasMaker::install(maker);
}
