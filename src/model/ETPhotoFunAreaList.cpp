/*
 * Filters, sorts, searches, counts and restores lists of areas. Operations that return a list
 * build a new one and leave this one as it is, so they can be chained, as removeAndReset() does.
 * List order matters: searches for a single area return the first match, handleAt() starts from
 * the end, and countImages() counts from a given entry on. The picture queries skip null entries,
 * while the filters by type, content and page, the geometry searches and the level code
 * dereference them unchecked.
 */
#include "ETPhotoFunAreaList.h"

#include "ETCanvasMaker.h"
#include "ETLogInfo.h"
#include "ETMementoArea.h"
#include "ETMementoList.h"
#include "ETImage.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunImageBackground.h"

#include <QDebug>
#include <QGraphicsItem>
#include <QRegion>
#include <QSet>
#include <QTransform>

#include <algorithm>
#include <climits>

ETPhotoFunAreaList::ETPhotoFunAreaList(ETPhotoFunArea* area)
{
    if (area)
        append(area);
}

ETPhotoFunAreaList ETPhotoFunAreaList::filterByType(uint typeMask) const
{
    ETPhotoFunAreaList result;
    for (ETPhotoFunArea* area : *this) {
        // One shared bit is enough: a mask that joins several kinds selects areas of each of them,
        // and mask 0 selects none.
        if (area->areaType() & typeMask)
            result.append(area);
    }
    return result;
}

ETPhotoFunAreaList ETPhotoFunAreaList::filterByContent(uint which) const
{
    ETPhotoFunAreaList result;
    for (ETPhotoFunArea* area : *this) {
        const bool empty = area->isEmpty();
        if ((empty && (which & 1)) || (!empty && (which & 2)))
            result.append(area);
    }
    return result;
}

ETPhotoFunAreaList ETPhotoFunAreaList::filterByPage(ETPhotoFunPage* page) const
{
    ETPhotoFunAreaList result;
    for (ETPhotoFunArea* area : *this) {
        if (area->page() == page)
            result.append(area);
    }
    return result;
}

// Keeps the first occurrence of each area, so the order of the remaining entries does not change:
// A, B, A, C becomes A, B, C. Both branches give the same result and differ in cost only.
ETPhotoFunAreaList ETPhotoFunAreaList::withoutDuplicates() const
{
    // A page holds a handful of areas: looking through the kept ones is
    // quicker than a hash set, which only pays for long lists.
    constexpr qsizetype ShortList = 32;
    if (size() <= ShortList) {
        ETPhotoFunAreaList result;
        result.reserve(size());
        for (ETPhotoFunArea* area : *this) {
            if (!result.contains(area))
                result.append(area);
        }
        return result;
    }
    ETPhotoFunAreaList result;
    QSet<ETPhotoFunArea*> seen;
    for (ETPhotoFunArea* area : *this) {
        if (!seen.contains(area)) {
            seen.insert(area);
            result.append(area);
        }
    }
    return result;
}

bool ETPhotoFunAreaList::hasNoContent() const
{
    return filterByContent(2).isEmpty();
}

ETPhotoFunAreaList ETPhotoFunAreaList::sortedByZPosition() const
{
    ETPhotoFunAreaList result(*this);
    // Stable, so areas of equal level keep their list order.
    std::stable_sort(result.begin(), result.end(), [](const ETPhotoFunArea* a, const ETPhotoFunArea* b) {
        return a->zPosition() < b->zPosition();
    });
    return result;
}

// Walks a sorted copy, so writing levels cannot disturb the walk, and areas keep their relative
// order within each group. Pictures at levels 7 and 12 and an area at 5 that stays on top become
// 1, 2 and 1000. The test for staying on top comes first and so wins over the kind.
void ETPhotoFunAreaList::normalizeZPositions()
{
    int next = 1;
    int top = 1000;
    for (ETPhotoFunArea* area : sortedByZPosition()) {
        if (area->staysOnTop()) {
            area->setZPosition(top++, false);
        } else if (area->isAreaType(19)) {
            area->setZPosition(next++, false);
            // next has already moved on, so the message first appears for the area that was given
            // 1000, the level where the areas that stay on top begin.
            if (next > 1000)
                qCDebug(zelkLog).noquote()
                    << "Fehler bei ETPhotoFunAreaList::normalizeZPositions. Zuviele Bilder auf Seite";
        } else if (area->isAreaType(32)) {
            area->setZPosition(0, false);
        }
    }
}

int ETPhotoFunAreaList::maxZPosition() const
{
    if (isEmpty())
        return 0;
    // Starting from INT_MIN instead of 0 gives the true maximum when all levels are negative: -3
    // and -1 yield -1.
    int result = INT_MIN;
    for (const ETPhotoFunArea* area : *this)
        result = std::max(result, area->zPosition());
    return result;
}

int ETPhotoFunAreaList::maxPositionZ() const
{
    if (isEmpty())
        return 0;
    int result = INT_MIN;
    for (const ETPhotoFunArea* area : *this)
        result = std::max(result, area->position().zPosition());
    return result;
}

void ETPhotoFunAreaList::removeDuplicates()
{
    if (size() > 1)
        *this = withoutDuplicates();
}

ETPhotoFunAreaList ETPhotoFunAreaList::areasInRect(const QRect& rect, uint typeMask) const
{
    ETPhotoFunAreaList result;
    const QRegion target(rect);
    for (ETPhotoFunArea* area : *this) {
        if ((area->areaType() & typeMask) && area->region().intersects(target))
            result.append(area);
    }
    return result;
}

// Tests a rectangle of one pixel. Where areas overlap, the first in list order wins, unlike in
// handleAt(), which starts at the end.
ETPhotoFunArea* ETPhotoFunAreaList::areaAt(const QPoint& point, uint typeMask) const
{
    const ETPhotoFunAreaList found = areasInRect(QRect(point, QSize(1, 1)), typeMask);
    return found.isEmpty() ? nullptr : found.first();
}

ETPhotoFunAreaList ETPhotoFunAreaList::areasIn(const ETPhotoFunPosition& position, uint typeMask) const
{
    ETPhotoFunAreaList result;
    const QRegion target = position.region();
    for (ETPhotoFunArea* area : *this) {
        if ((area->areaType() & typeMask) && area->region().intersects(target))
            result.append(area);
    }
    return result;
}

ETPhotoFunArea* ETPhotoFunAreaList::areaWithRect(const QRect& rect, uint typeMask) const
{
    for (ETPhotoFunArea* area : *this) {
        if ((area->areaType() & typeMask) && area->position().rect() == rect)
            return area;
    }
    return nullptr;
}

ETPhotoFunArea* ETPhotoFunAreaList::areaWithCornerNear(const QPoint& point, QPoint* corner, QPoint* opposite) const
{
    for (ETPhotoFunArea* area : *this) {
        if (area->cornerNear(point, corner, opposite))
            return area;
    }
    return nullptr;
}

// Expects the list in stacking order with the topmost area last. Each area is asked for a handle
// before it is asked whether it contains the point, so a handle that reaches beyond the body of
// its area can still be hit.
ETPhotoFunAreaHandle ETPhotoFunAreaList::handleAt(double zoom, const QPoint& point) const
{
    for (auto it = crbegin(); it != crend(); ++it) {
        ETPhotoFunArea* area = *it;
        const QPoint local = convertTemplatePoint2AreaTemplatePoint(point, area);
        const ETPhotoFunAreaHandle handle = area->handleAt(zoom, local);
        if (handle.code != 0)
            return handle;
        // The area covers whatever lies below it.
        if (area->containsPoint(point))
            return ETPhotoFunAreaHandle();
    }
    return ETPhotoFunAreaHandle();
}

// Undoes the rotation of the area: the point is made relative to the top left of the rectangle and
// turned back about its centre. For a rectangle at (100, 100) of size 200 x 100 turned by 90
// degrees, the point (250, 150) becomes (150, 50) and then (100, 0), the middle of the unturned
// top edge. An area outside the list gives (0, 0) and a warning.
QPoint ETPhotoFunAreaList::convertTemplatePoint2AreaTemplatePoint(const QPoint& point, ETPhotoFunArea* area) const
{
    if (!contains(area)) {
        qWarning().noquote() << "Fehler bei QPoint ETPhotoFunAreaList::convertTemplatePoint2AreaTemplatePoint !";
        return QPoint(0, 0);
    }
    const QRect rect = area->rect();
    const QPointF relative(point.x() - rect.left(), point.y() - rect.top());
    const int halfWidth = rect.width() / 2;
    const int halfHeight = rect.height() / 2;
    // QTransform applies the last call first: shift the centre to the origin, turn, shift back. In
    // another order the point would turn about the wrong centre.
    QTransform transform;
    transform.translate(halfWidth, halfHeight);
    transform.rotate(-area->rotation());
    transform.translate(-halfWidth, -halfHeight);
    // Mapped as real numbers and truncated: map(QPoint) would round.
    const QPointF mapped = transform.map(relative);
    return QPoint(static_cast<int>(mapped.x()), static_cast<int>(mapped.y()));
}

void ETPhotoFunAreaList::clearContents()
{
    for (ETPhotoFunArea* area : *this)
        area->clearContent();
}

void ETPhotoFunAreaList::fitContents()
{
    for (ETPhotoFunArea* area : *this)
        area->fitContent();
}

void ETPhotoFunAreaList::scaleAll(const QPointF& factors, bool scaleTopLeft)
{
    for (ETPhotoFunArea* area : *this)
        area->scale(factors, scaleTopLeft);
}

void ETPhotoFunAreaList::removeAndReset(uint typeMask)
{
    // Collected before the loop because removeAll() changes the list being filtered. Without
    // duplicates each area is reset once, although removeAll() takes out every entry of it. The
    // areas themselves are not deleted.
    const ETPhotoFunAreaList matching = filterByType(typeMask).withoutDuplicates();
    for (ETPhotoFunArea* area : matching) {
        removeAll(area);
        area->reset();
    }
}

// Takes each pointer out before deleting its area, so code run by the destructor finds that entry
// gone. Requires a list without duplicates, because a second entry would be deleted again.
void ETPhotoFunAreaList::deleteAll()
{
    while (!isEmpty())
        delete takeFirst();
}

QRectF ETPhotoFunAreaList::boundingRect() const
{
    if (isEmpty())
        return QRectF(0, 0, 0, 0);
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    for (const ETPhotoFunArea* area : *this) {
        const ETPhotoFunPosition position = area->position();
        left = std::min(left, position.rotatedLeft());
        top = std::min(top, position.rotatedTop());
        right = std::max(right, position.rotatedRight());
        bottom = std::max(bottom, position.rotatedBottom());
    }
    return QRectF(left, top, right - left, bottom - top);
}

ETMementoList ETPhotoFunAreaList::mementos() const
{
    ETMementoList result;
    for (ETPhotoFunArea* area : *this)
        result.append(area->createMemento());
    return result;
}

// The order of the mementos becomes the order of the list. Each memento supplies the pointer to
// its area, so those areas must still exist; mementos of other kinds or without an area are
// skipped.
void ETPhotoFunAreaList::restoreFromMementos(const ETMementoList& mementos)
{
    clear();
    for (ETMemento* memento : mementos) {
        const auto* areaMemento = dynamic_cast<const ETMementoArea*>(memento);
        if (!areaMemento || !areaMemento->area())
            continue;
        append(areaMemento->area());
        areaMemento->area()->setMemento(areaMemento);
    }
}

QList<ETGraphicsItem*> ETPhotoFunAreaList::graphicsItems() const
{
    QList<ETGraphicsItem*> result;
    for (ETPhotoFunArea* area : *this) {
        if (ETGraphicsItem* item = ETCanvasMaker::instance()->canvasItem(area->graphicsItem()))
            result.append(item);
    }
    return result;
}

namespace {

// Whether the area's picture is the picture or has it as its master.
bool areaShowsPicture(const ETPhotoFunArea* area, ETImage* picture)
{
    ETImage* shown = area ? area->image() : nullptr;
    return shown && (shown == picture || shown->masterImage() == picture);
}

} // namespace

bool ETPhotoFunAreaList::hasImageWithImage(ETImage* image) const
{
    // Needed because areaShowsPicture() compares with masterImage(): a null image would match
    // every shown picture whose master is null.
    if (!image)
        return false;
    return std::any_of(cbegin(), cend(), [image](ETPhotoFunArea* area) {
        return dynamic_cast<ETPhotoFunImage*>(area) && areaShowsPicture(area, image);
    });
}

bool ETPhotoFunAreaList::hasImageBackgroundWithImage(ETImage* image) const
{
    if (!image)
        return false;
    return std::any_of(cbegin(), cend(), [image](ETPhotoFunArea* area) {
        return dynamic_cast<ETPhotoFunImageBackground*>(area) && areaShowsPicture(area, image);
    });
}

ETPhotoFunArea* ETPhotoFunAreaList::areaWithImage(ETImage* image) const
{
    if (!image)
        return nullptr;
    for (ETPhotoFunArea* area : *this) {
        const bool picture = dynamic_cast<ETPhotoFunImage*>(area) || dynamic_cast<ETPhotoFunImageBackground*>(area);
        if (picture && areaShowsPicture(area, image))
            return area;
    }
    return nullptr;
}

// The starting area itself is counted, at its first place in the list. For a frame A, a background
// and a frame B, starting at B gives 1 and starting from null gives 2.
int ETPhotoFunAreaList::countImages(ETPhotoFunImage* from, bool emptyOnly) const
{
    qsizetype start = 0;
    if (from) {
        start = indexOf(from);
        if (start < 0)
            return 0;
    }
    int count = 0;
    for (qsizetype i = start; i < size(); ++i) {
        auto* frame = dynamic_cast<ETPhotoFunImage*>(at(i));
        if (frame && (!emptyOnly || frame->isEmpty()))
            ++count;
    }
    return count;
}

int ETPhotoFunAreaList::countEmptyImages(uint typeMask) const
{
    return static_cast<int>(std::count_if(cbegin(), cend(), [typeMask](ETPhotoFunArea* area) {
        auto* frame = dynamic_cast<ETPhotoFunImage*>(area);
        return frame && frame->isAreaType(typeMask) && frame->isEmpty();
    }));
}

bool ETPhotoFunAreaList::allUseABK() const
{
    return std::all_of(cbegin(), cend(), [](ETPhotoFunArea* area) {
        // Areas that are no pictures, and null entries, pass the test, so they never prevent a
        // true result.
        auto* picture = dynamic_cast<ETPhotoFunImageAbstract*>(area);
        return !picture || picture->useABK();
    });
}
