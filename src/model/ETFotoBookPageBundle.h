#pragma once

#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageList.h"

#include <QPoint>
#include <QRectF>
#include <QSize>

class ETGraphicsScene;
class QGraphicsScene;
class ETMementoPageBundle;
class ETPhotoFunPage;

// A spread: the pages shown and edited together, laid out from left to right
// or from top to bottom, with the canvas scene that shows them. The bundle
// owns its scene but not its pages.
class ETFotoBookPageBundle
{
public:
    explicit ETFotoBookPageBundle(int horizontal = 1);
    ~ETFotoBookPageBundle();

    ETFotoBookPageBundle(const ETFotoBookPageBundle&) = delete;
    ETFotoBookPageBundle& operator=(const ETFotoBookPageBundle&) = delete;

    const ETPhotoFunPageList& pages() const { return myPages; }
    bool isHorizontal() const { return myHorizontal != 0; }
    // The scene that shows the spread's pages, made with the spread; a spread
    // formed while a book is read makes it, with its items, when first asked
    // (a view shows the spread, a render or a thumbnail needs it).
    ETGraphicsScene* scene() const;
    // Whether the scene is made already.
    bool hasScene() const { return myScene != nullptr; }
    ETPhotoFunPage* firstPage() const;
    ETPhotoFunPage* lastPage() const;
    ETPhotoFunPage* middlePage() const;
    bool contains(ETPhotoFunPage* page) const { return myPages.contains(page); }
    void appendPages(const ETPhotoFunPageList& pages);
    void refresh();

    QPoint pageOffset(ETPhotoFunPage* page) const;
    QPoint pageOffsetWithBleed(ETPhotoFunPage* page) const;
    QPoint offsetBetween(ETPhotoFunPage* a, ETPhotoFunPage* b) const;
    QSize size() const;
    QSize fullSize() const;
    QSize outerSize() const;
    QPoint bleedOffset() const;
    QRectF sceneRect() const;
    // Areas of all pages, each page's filtered by kind and then by content (1 empty, 2 filled).
    ETPhotoFunAreaList areas(uint typeMask, uint contentMask) const;
    bool sameBackground(int backgroundType) const;
    // Every page of the spread holds the same background template under the key.
    bool sharesBackground(int backgroundType) const { return sameBackground(backgroundType); }
    ETPhotoFunPage* firstContentPage() const;
    ETPhotoFunPage* firstPageAllowing(uint areaTypeMask) const;
    // A new snapshot of every page of the spread, in order (owned by the caller).
    ETMementoPageBundle* createMemento() const;
    // Every page snapshot puts its page back.
    void setMemento(const ETMementoPageBundle* memento);
    // A page that is deleted leaves the spread.
    void forgetPage(ETPhotoFunPage* page) { myPages.removeAll(page); }

private:
    void redraw(ETPhotoFunPage::BackgroundRefresh background);
    template<typename Extent>
    QPoint offset(ETPhotoFunPage* page, Extent extent) const;
    template<typename Along, typename Across>
    QSize summedSize(Along alongExtent, Across acrossExtent) const;

    ETPhotoFunPageList myPages;
    int myHorizontal;
    mutable ETGraphicsScene* myScene = nullptr;
    // The same scene as the pages take it.
    mutable QGraphicsScene* myGraphicsScene = nullptr;
};
