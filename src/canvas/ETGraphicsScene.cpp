#include "ETGraphicsScene.h"

#include "ETFotoBookPageBundle.h"
#include "ETGraphicsGroup.h"

ETGraphicsScene::ETGraphicsScene(ETFotoBookPageBundle* bundle, QObject* parent)
    : QGraphicsScene(parent), myBundle(bundle)
{
    createLayers();
}

void ETGraphicsScene::createLayers()
{
    auto* root = new ETGraphicsGroup;
    addItem(root);
    myRoot = root;
    // Surroundings below, background kinds 1, 512, 16, image backgrounds, kind 32,
    // grid, placeholders, pictures, calendars, kind 64, texts, kinds 128, 2, 256,
    // 4, a spare layer, kind 8 and surroundings on top.
    myLayerOrder = {0, 1, 17, 12, 2, 13, 3, 4, 5, 7, 14, 6, 15, 8, 16, 9, 10, 11, 18};
    for (int i = 0; i < myLayerOrder.size(); ++i) {
        auto* group = new ETGraphicsGroup(root);
        group->setZValue(i);
        myLayers.insert(myLayerOrder.at(i), group);
    }
}

QGraphicsItem* ETGraphicsScene::layer(int id) const
{
    return myLayers.value(id, nullptr);
}

QGraphicsItem* ETGraphicsScene::layerFor(int kind) const
{
    switch (kind) {
    case 1: return layer(1);
    case 2: return layer(8);
    case 4: return layer(9);
    case 8: return layer(11);
    case 16: return layer(12);
    case 32: return layer(13);
    case 64: return layer(14);
    case 128: return layer(15);
    case 256: return layer(16);
    case 512: return layer(17);
    default: return nullptr;
    }
}

void ETGraphicsScene::adaptToBundle()
{
    if (myBundle)
        setSceneRect(myBundle->sceneRect());
}
