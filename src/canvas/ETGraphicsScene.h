#pragma once

#include <QGraphicsScene>
#include <QList>
#include <QMap>

class ETFotoBookPageBundle;
class QGraphicsItem;

// The scene of one page bundle. It keeps one empty layer item per key; the
// items of a page go under the layer of their kind, so the layers decide the
// stacking of backgrounds, pictures, texts, grid and surroundings.
class ETGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    static constexpr int LayerCount = 19;

    explicit ETGraphicsScene(ETFotoBookPageBundle* bundle, QObject* parent = nullptr);

    ETFotoBookPageBundle* bundle() const { return myBundle; }
    // The layer group of a layer id 0 to 18; null for any other id.
    QGraphicsItem* layer(int id) const;
    // The layer of a page-background item kind (one of the bits 1 to 512); null for any other.
    QGraphicsItem* layerFor(int kind) const;
    // Layer ids from bottom to top.
    QList<int> layerOrder() const { return myLayerOrder; }
    // Sets the scene rectangle to the bundle's.
    void adaptToBundle();

protected:
    // The root group and the 19 layer groups under it, stacked by the layer order.
    virtual void createLayers();

private:
    ETFotoBookPageBundle* myBundle;
    QList<int> myLayerOrder;
    QMap<int, QGraphicsItem*> myLayers;
    QGraphicsItem* myRoot = nullptr;
};
