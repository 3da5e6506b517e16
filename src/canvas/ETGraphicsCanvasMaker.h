#pragma once

#include "ETCanvasMaker.h"

// The canvas behind the document's ETCanvasMaker: makes the canvas item of
// every area kind and background type and the layered scene of a spread,
// and puts a page's items, surrounding and grid into a scene (each area on
// the layer of its kind, a picture with its shadow) and takes them out. A
// page put into a scene is followed: the items of the areas it reports added
// or removed join or leave its scene.
class ETGraphicsCanvasMaker : public ETCanvasMaker
{
public:
    ETAreaView* createImageItem(ETPhotoFunImageAbstract* area) override;
    ETAreaView* createClipartItem(ETPhotoFunClipart* area) override;
    ETAreaView* createDummyItem(ETPhotoFunDummy* area) override;
    ETAreaView* createHoleItem(ETPhotoFunHole* area) override;
    ETAreaView* createHoleBacksideItem(ETPhotoFunHoleBackside* area) override;
    ETAreaView* createTextItem(ETPhotoFunText* area) override;
    ETAreaView* createCalendariumItem(ETPhotoFunCalendarium* area) override;
    ETGraphicsBackground* createBackgroundItem(ETPhotoFunBackground* background, int type) override;
    void updateBackgroundItem(ETGraphicsBackground* item) override;
    void deleteBackgroundItem(ETGraphicsBackground* item) override;

    ETGraphicsItemImage* imageItem(ETAreaView* view) const override;
    ETGraphicsItemText* textItem(ETAreaView* view) const override;
    ETGraphicsItem* canvasItem(QGraphicsItem* item) const override;

    ETGraphicsScene* createBundleScene(ETFotoBookPageBundle* bundle) override;
    QGraphicsScene* graphicsScene(ETGraphicsScene* scene) const override;
    void adaptScene(ETGraphicsScene* scene) override;

    void attachPage(ETPhotoFunPage* page, QGraphicsScene* scene, QGraphicsItem*& surrounding,
                    QGraphicsItem*& grid) override;
    void detachPage(ETPhotoFunPage* page, QGraphicsItem* surrounding, QGraphicsItem* grid) override;
    void updateSurrounding(QGraphicsItem* surrounding) override;
    QGraphicsItem* replaceGrid(ETPhotoFunPage* page, QGraphicsScene* scene, QGraphicsItem* old) override;

    void drawEmptyImage(QPainter* painter, const QRect& rect, int flags) const override;
    void drawPlaceholder(QPainter* painter, const QSize& size, bool withSun) const override;

    // Installs the canvas as the document's maker (once per process; it is never deleted).
    static void install();

private:
    // Puts the items of the areas into the scene, each on the layer of its kind.
    static void addAreaItems(QGraphicsScene* scene, const ETPhotoFunAreaList& areas);
    // Takes the items of the areas out of their scene.
    static void removeAreaItems(const ETPhotoFunAreaList& areas);
    // The page's new areas join its scene, its removed ones leave it (once per page).
    static void followPage(ETPhotoFunPage* page);
    static void addBackgroundItems(ETPhotoFunPage* page, QGraphicsScene* scene);
    static void placeSurrounding(ETPhotoFunPage* page, QGraphicsScene* scene, QGraphicsItem* surrounding);
};
