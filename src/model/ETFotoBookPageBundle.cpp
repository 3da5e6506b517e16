/*
 * Keeps an ordered row or column of pages and works out where each one lies, how large the spread
 * is and which pages meet a condition. The geometry is computed from the page list at each call,
 * so nothing needs invalidating when pages join or leave. The scene is made once, either by the
 * constructor or by the first call of scene(), and both routes end in the same attach and redraw
 * steps. Pages are borrowed: the destructor releases them but does not delete them.
 */
#include "ETFotoBookPageBundle.h"

#include "ETCanvasMaker.h"
#include "ETMementoPage.h"
#include "ETMementoPageBundle.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunSurrounding.h"

#include <QGraphicsItem>
#include <QGraphicsScene>

#include <algorithm>

ETFotoBookPageBundle::ETFotoBookPageBundle(int horizontal) : myHorizontal(horizontal)
{
    // With deferral on, myScene stays null until scene() is called; code that must not force the
    // scene into being tests the member instead.
    if (!ETCanvasMaker::defersItems())
        scene();
}

ETGraphicsScene* ETFotoBookPageBundle::scene() const
{
    if (myScene)
        return myScene;
    auto* self = const_cast<ETFotoBookPageBundle*>(this);
    ETCanvasMaker* canvas = ETCanvasMaker::instance();
    // Stored before any page is attached, because redraw() returns at once while myScene is null
    // and a nested call of scene() would make a second one.
    myScene = canvas->createBundleScene(self);
    myGraphicsScene = myScene ? canvas->graphicsScene(myScene) : nullptr;
    if (!myGraphicsScene)
        return myScene;
    // The same steps as pages joining a spread that has its scene.
    for (ETPhotoFunPage* page : myPages)
        page->attachToScene(myGraphicsScene);
    self->redraw(ETPhotoFunPage::BackgroundRefresh::PlaceOnce);
    return myScene;
}

ETFotoBookPageBundle::~ETFotoBookPageBundle()
{
    // The scene would delete the pages' items with it; they belong to the pages and areas.
    for (ETPhotoFunPage* page : myPages) {
        // A page that meanwhile shows in another scene is left there; only those still in this one
        // are detached, and that has to happen before the delete below.
        if (page && myGraphicsScene && page->scene() == myGraphicsScene)
            page->detachFromScene();
        // No page keeps pointing at a spread that is gone.
        if (page && page->buddies() == this)
            page->setBundle(nullptr);
    }
    delete myGraphicsScene;
}

ETPhotoFunPage* ETFotoBookPageBundle::firstPage() const
{
    return myPages.isEmpty() ? nullptr : myPages.first();
}

ETPhotoFunPage* ETFotoBookPageBundle::lastPage() const
{
    return myPages.isEmpty() ? nullptr : myPages.last();
}

ETPhotoFunPage* ETFotoBookPageBundle::middlePage() const
{
    // Only a spread of exactly three pages has a middle; two or four pages give null.
    return myPages.size() == 3 ? myPages.at(1) : nullptr;
}

void ETFotoBookPageBundle::appendPages(const ETPhotoFunPageList& pages)
{
    for (ETPhotoFunPage* page : pages) {
        myPages.append(page);
        page->setBundle(this);
        // While the scene is deferred this passes null, and scene() attaches the page again once
        // there is one.
        page->attachToScene(myGraphicsScene);
    }
    // Only the places are new: each background is placed once.
    redraw(ETPhotoFunPage::BackgroundRefresh::PlaceOnce);
}

void ETFotoBookPageBundle::refresh()
{
    redraw(ETPhotoFunPage::BackgroundRefresh::BothHooks);
}

void ETFotoBookPageBundle::redraw(ETPhotoFunPage::BackgroundRefresh background)
{
    // Keeps refresh() and appendPages() from creating a deferred scene; scene() does the redraw
    // itself when it makes one.
    if (!myScene)
        return;
    ETCanvasMaker::instance()->adaptScene(myScene);
    for (ETPhotoFunPage* page : myPages)
        page->refreshDecorations(background);
}

// Adds up the extents of the pages before the given one, along the spread's direction only. With
// horizontal pages 200 wide, the third lies at (400, 0).
template<typename Extent>
QPoint ETFotoBookPageBundle::offset(ETPhotoFunPage* page, Extent extent) const
{
    // A page outside the spread gets the same answer as the first page, so callers who must tell
    // them apart ask contains() first.
    if (!myPages.contains(page))
        return QPoint(0, 0);
    int sum = 0;
    for (ETPhotoFunPage* current : myPages) {
        if (current == page)
            break;
        const QSize s = extent(current);
        sum += isHorizontal() ? s.width() : s.height();
    }
    return isHorizontal() ? QPoint(sum, 0) : QPoint(0, sum);
}

QPoint ETFotoBookPageBundle::pageOffset(ETPhotoFunPage* page) const
{
    return offset(page, [](ETPhotoFunPage* p) { return p->usableSize(); });
}

QPoint ETFotoBookPageBundle::pageOffsetWithBleed(ETPhotoFunPage* page) const
{
    return offset(page, [](ETPhotoFunPage* p) { return p->fullSize(); });
}

// Positive along the spread when a comes after b, measured without bleed.
QPoint ETFotoBookPageBundle::offsetBetween(ETPhotoFunPage* a, ETPhotoFunPage* b) const
{
    return pageOffset(a) - pageOffset(b);
}

template<typename Along, typename Across>
QSize ETFotoBookPageBundle::summedSize(Along alongExtent, Across acrossExtent) const
{
    // Both start at -1, so an empty spread yields QSize(-1, -1), which Qt counts as invalid. The
    // start value stays in the length: two pages 200 wide give 399, while the other direction is
    // the plain maximum.
    int along = -1;
    int across = -1;
    for (ETPhotoFunPage* page : myPages) {
        const QSize a = alongExtent(page);
        const QSize c = acrossExtent(page);
        along += isHorizontal() ? a.width() : a.height();
        across = std::max(across, isHorizontal() ? c.height() : c.width());
    }
    return isHorizontal() ? QSize(along, across) : QSize(across, along);
}

QSize ETFotoBookPageBundle::size() const
{
    const auto usable = [](ETPhotoFunPage* p) { return p->usableSize(); };
    return summedSize(usable, usable);
}

QSize ETFotoBookPageBundle::fullSize() const
{
    const auto full = [](ETPhotoFunPage* p) { return p->fullSize(); };
    return summedSize(full, full);
}

// Bleed counts fully across the spread but only at its two outer ends along it, since inner edges
// meet without bleed. Two horizontal pages of 200 x 100 usable and 206 x 106 full, with bleed 3,
// give 399 + 3 + 3 = 405 by 106.
QSize ETFotoBookPageBundle::outerSize() const
{
    QSize result = summedSize([](ETPhotoFunPage* p) { return p->usableSize(); },
                              [](ETPhotoFunPage* p) { return p->fullSize(); });
    if (myPages.isEmpty())
        return result;
    const ETPhotoFunMargins first = myPages.first()->bleedMargins();
    const ETPhotoFunMargins last = myPages.last()->bleedMargins();
    if (isHorizontal())
        result.rwidth() += first.left + last.right;
    else
        result.rheight() += first.top + last.bottom;
    return result;
}

QPoint ETFotoBookPageBundle::bleedOffset() const
{
    if (myPages.isEmpty())
        return QPoint(0, 0);
    Q_ASSERT_X(myPages.first() != nullptr, "ETFotoBookPageBundle::bleedOffset", "pages().first()");
    const ETPhotoFunMargins bleed = myPages.first()->bleedMargins();
    return QPoint(bleed.left, bleed.top);
}

QRectF ETFotoBookPageBundle::sceneRect() const
{
    // Starting at minus the bleed puts the first page's usable corner at (0, 0), matching
    // pageOffset(). With bleed 3 the rectangle begins at (-3, -3).
    QRectF result(QPointF(-bleedOffset()), QSizeF(outerSize()));
    for (ETPhotoFunPage* page : myPages) {
        const ETPhotoFunSurrounding* rule = page ? page->decorationRule() : nullptr;
        if (!rule)
            continue;
        const QRectF occupied = rule->boundingRect(page);
        // Each edge moves outwards only, so a decoration lying inside the rectangle changes
        // nothing.
        const qreal left = std::min(result.left(), occupied.left());
        const qreal top = std::min(result.top(), occupied.top());
        const qreal right = std::max(result.right(), occupied.right());
        const qreal bottom = std::max(result.bottom(), occupied.bottom());
        result = QRectF(QPointF(left, top), QPointF(right, bottom));
    }
    return result;
}

ETPhotoFunAreaList ETFotoBookPageBundle::areas(uint typeMask, uint contentMask) const
{
    ETPhotoFunAreaList result;
    for (ETPhotoFunPage* page : myPages)
        result.append(page->areas().filterByType(typeMask).filterByContent(contentMask));
    return result;
}

bool ETFotoBookPageBundle::sameBackground(int backgroundType) const
{
    // Covers the empty spread too, which first() below could not handle.
    if (myPages.size() <= 1)
        return true;
    ETTemplate* first = myPages.first()->background()->backgroundFor(backgroundType);
    return std::all_of(myPages.cbegin(), myPages.cend(), [first, backgroundType](ETPhotoFunPage* page) {
        // Compares pointers, not contents: separate but equal templates count as different, and
        // null matches null.
        return page->background()->backgroundFor(backgroundType) == first;
    });
}

ETPhotoFunPage* ETFotoBookPageBundle::firstContentPage() const
{
    for (ETPhotoFunPage* page : myPages) {
        // One shared bit with the mask is enough for the type to qualify.
        if ((page->type() & 0x4150) && !page->hasLockedTemplate())
            return page;
    }
    return nullptr;
}

ETPhotoFunPage* ETFotoBookPageBundle::firstPageAllowing(uint areaTypeMask) const
{
    for (ETPhotoFunPage* page : myPages) {
        if (page->properties().allowsAreaType(areaTypeMask))
            return page;
    }
    return nullptr;
}

ETMementoPageBundle* ETFotoBookPageBundle::createMemento() const
{
    ETMementoList pageMementos;
    for (ETPhotoFunPage* page : myPages)
        pageMementos.append(page->createMemento());
    return new ETMementoPageBundle(pageMementos);
}

void ETFotoBookPageBundle::setMemento(const ETMementoPageBundle* memento)
{
    if (!memento)
        return;
    for (ETMemento* pageMemento : memento->pageMementos()) {
        // Each snapshot restores through itself, not by position in myPages, so the page list
        // stays as it is and no redraw is started here. Entries of another kind are skipped.
        if (const auto* m = dynamic_cast<const ETMementoPage*>(pageMemento))
            m->restore();
    }
}
