#include "ETGraphicsScene.h"

#include "ETFotoBookPageBundle.h"

#include <QGraphicsItemGroup>

ETGraphicsScene::ETGraphicsScene(ETFotoBookPageBundle* bundle, QObject* parent)
    : QGraphicsScene(parent), myBundle(bundle)
{
    for (int key = 0; key < LayerCount; ++key) {
        auto* layerItem = new QGraphicsItemGroup;
        layerItem->setZValue(key);
        // Children keep their own events; the group only stacks them.
        layerItem->setHandlesChildEvents(false);
        addItem(layerItem);
        myLayers.insert(key, layerItem);
    }
}

QGraphicsItem* ETGraphicsScene::layer(int key) const
{
    return myLayers.value(key, nullptr);
}

int ETGraphicsScene::layerFor(uint areaType)
{
    switch (areaType) {
    case 32: return 2;
    case 16: return 4;
    case 2:
    case 256: return 5;
    case 4: return 6;
    case 8: return 7;
    default: return -1;
    }
}

void ETGraphicsScene::adaptToBundle()
{
    if (myBundle)
        setSceneRect(myBundle->sceneRect());
}
