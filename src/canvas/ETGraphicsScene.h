#pragma once

#include <QGraphicsScene>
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
    // The layer item of a key 0 to 18; null for any other key.
    QGraphicsItem* layer(int key) const;
    // The layer key of an area kind: image backgrounds 2, placeholders 4,
    // pictures and cliparts 5, texts 6, calendars 7; -1 for any other kind.
    static int layerFor(uint areaType);
    // Sets the scene rectangle to the bundle's.
    void adaptToBundle();

private:
    ETFotoBookPageBundle* myBundle;
    QMap<int, QGraphicsItem*> myLayers;
};
