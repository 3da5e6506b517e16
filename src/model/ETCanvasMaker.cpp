/*
 * Supplies the maker that stands in while no canvas is installed, and tracks whether the current
 * thread is reading a document. Both instance() and install() go through one installed-service
 * template, with the empty maker as its fallback type. Reading scopes raise and lower a counter
 * that defersItems() tests.
 */
#include "ETCanvasMaker.h"

#include "ETInstalledService.h"

#include <QGraphicsItem>

namespace {

class ETNoCanvas : public ETCanvasMaker
{
public:
    ETAreaView* createImageItem(ETPhotoFunImageAbstract*) override { return nullptr; }
    ETAreaView* createClipartItem(ETPhotoFunClipart*) override { return nullptr; }
    ETAreaView* createDummyItem(ETPhotoFunDummy*) override { return nullptr; }
    ETAreaView* createHoleItem(ETPhotoFunHole*) override { return nullptr; }
    ETAreaView* createHoleBacksideItem(ETPhotoFunHoleBackside*) override { return nullptr; }
    ETAreaView* createTextItem(ETPhotoFunText*) override { return nullptr; }
    ETAreaView* createCalendariumItem(ETPhotoFunCalendarium*) override { return nullptr; }
    ETGraphicsBackground* createBackgroundItem(ETPhotoFunBackground*, int) override { return nullptr; }
    void updateBackgroundItem(ETGraphicsBackground*) override {}
    void deleteBackgroundItem(ETGraphicsBackground*) override {}
    ETGraphicsItemImage* imageItem(ETAreaView*) const override { return nullptr; }
    ETGraphicsItemText* textItem(ETAreaView*) const override { return nullptr; }
    ETGraphicsItem* canvasItem(QGraphicsItem*) const override { return nullptr; }
    ETGraphicsScene* createBundleScene(ETFotoBookPageBundle*) override { return nullptr; }
    QGraphicsScene* graphicsScene(ETGraphicsScene*) const override { return nullptr; }
    void adaptScene(ETGraphicsScene*) override {}
    // Leaves both item references as they were, so a page without surrounding and grid still has
    // none afterwards.
    void attachPage(ETPhotoFunPage*, QGraphicsScene*, QGraphicsItem*&, QGraphicsItem*&) override {}
    void detachPage(ETPhotoFunPage*, QGraphicsItem*, QGraphicsItem*) override {}
    void updateSurrounding(QGraphicsItem*) override {}
    QGraphicsItem* replaceGrid(ETPhotoFunPage*, QGraphicsScene*, QGraphicsItem* old) override
    {
        // The old grid is gone after this call even though no new one is made, so the caller must
        // replace its pointer with the returned null. Deleting a null grid does nothing.
        delete old;
        return nullptr;
    }
    void drawEmptyImage(QPainter*, const QRect&, int) const override {}
    void drawPlaceholder(QPainter*, const QSize&, bool) const override {}
    bool makesItems() const override { return false; }
};
} // namespace

namespace {
// A depth instead of a flag lets scopes nest: two scopes give 2, the end of the inner one leaves
// 1, and items stay deferred until the outer one ends. Being per thread, it needs no lock and does
// not affect other threads.
thread_local int t_canvasMakerReadingDepth = 0;
} // namespace

ETCanvasMaker::~ETCanvasMaker() = default;

ETCanvasMaker::ReadingScope::ReadingScope()
{
    ++t_canvasMakerReadingDepth;
}

// Must run on the thread that opened the scope, or the counts of both threads end up wrong.
ETCanvasMaker::ReadingScope::~ReadingScope()
{
    --t_canvasMakerReadingDepth;
}

bool ETCanvasMaker::defersItems()
{
    return t_canvasMakerReadingDepth > 0;
}

ETCanvasMaker* ETCanvasMaker::instance()
{
    return ETInstalledService<ETCanvasMaker, ETNoCanvas>::instance();
}

void ETCanvasMaker::install(ETCanvasMaker* maker)
{
    ETInstalledService<ETCanvasMaker, ETNoCanvas>::install(maker);
}
