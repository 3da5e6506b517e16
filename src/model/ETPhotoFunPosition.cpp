/*
 * Describes where something lies: a page, an unrotated integer rectangle in that page's
 * coordinates, a rotation about the rectangle's centre and a z position. Corners, regions and
 * point mappings are worked out from these on demand. Pages of one spread have their own
 * coordinates, so positions are first converted with toBuddyCoordinates, usually to the spread's
 * first page, before they are compared. On that rest intersects, which returns a relation code,
 * and the searches for touched pages and for areas, which filter those codes with a mask.
 */
#include "ETPhotoFunPosition.h"

#include "ETFotoBookPageBundle.h"
#include "ETMath.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageList.h"

#include <QPolygon>

#include <cmath>

ETPhotoFunPosition::ETPhotoFunPosition() = default;

// The remainder keeps its sign: 450 becomes 90, but -90 stays -90 and compares unequal to 270.
ETPhotoFunPosition::ETPhotoFunPosition(ETPhotoFunPage* page, const QRect& rect, int rotation, int zPosition)
    : myPage(page), myRotation(rotation % 360), myRect(rect), myZPosition(zPosition)
{
}

// The whole usable page as a position, the form in which intersects expects a page. Without a page
// the rectangle is invalid.
ETPhotoFunPosition::ETPhotoFunPosition(ETPhotoFunPage* page)
    : myPage(page), myRect(QPoint(0, 0), page ? page->usableSize() : QSize())
{
}

// A point is stored as a rectangle of 1 x 1, which isPointSized recognises.
ETPhotoFunPosition::ETPhotoFunPosition(ETPhotoFunPage* page, const QPoint& point, int rotation, int zPosition)
    : myPage(page), myRotation(rotation % 360), myRect(point, QSize(1, 1)), myZPosition(zPosition)
{
}

// The point is given relative to the area's unrotated top left corner and stored in page
// coordinates. The area must not be null.
ETPhotoFunPosition::ETPhotoFunPosition(const ETPhotoFunArea* area, const QPoint& localPoint, int zPosition)
    : myPage(area->page()), myRect(area->position().mapFromLocal(localPoint), QSize(1, 1)), myZPosition(zPosition)
{
}

ETPhotoFunPosition::ETPhotoFunPosition(const ETPhotoFunArea* area, const QRect& localRect, int zPosition)
    : myPage(area->page()), myRotation(area->rotation()), myZPosition(zPosition)
{
    // Only the centre is mapped through the area's rotation. The rectangle is then laid unrotated
    // around it, because the rotation is stored separately and applied about the centre again;
    // mapping a corner would turn it twice.
    const QPoint q = area->position().mapFromLocal(localRect.center());
    const QPoint topLeft = q - QPoint(localRect.width() / 2, localRect.height() / 2);
    myRect = QRect(topLeft, localRect.size());
}

bool ETPhotoFunPosition::operator==(const ETPhotoFunPosition& other) const
{
    return myPage == other.myPage && myRotation == other.myRotation && myRect == other.myRect
        && myZPosition == other.myZPosition;
}

void ETPhotoFunPosition::addRotation(int degrees)
{
    myRotation = (myRotation + degrees) % 360;
}

void ETPhotoFunPosition::translate(const QPoint& offset)
{
    myRect.translate(offset);
}

void ETPhotoFunPosition::setSize(const QSize& size)
{
    // The unrotated top left corner stays, so the centre moves. On a rotated position all visible
    // corners shift; the moveRotated methods can put one back.
    myRect.setSize(size);
}

void ETPhotoFunPosition::setSize(double width, double height)
{
    myRect.setSize(QSize(truncated(width), truncated(height)));
}

void ETPhotoFunPosition::setPoint(const QPoint& point)
{
    myRect = QRect(point, QSize(1, 1));
}

void ETPhotoFunPosition::setTopLeft(const QPointF& point)
{
    // QRect keeps the bottom right corner here, so this resizes: a 100 x 100 rectangle at 0,0 set
    // to 10,20 becomes 90 x 80. Use translate to move without resizing.
    myRect.setTopLeft(QPoint(truncated(point.x()), truncated(point.y())));
}

QList<QPoint> ETPhotoFunPosition::corners() const
{
    // Unrotated, and not in outline order: the second and third corners are diagonal to each
    // other.
    return {myRect.topLeft(), myRect.bottomLeft(), myRect.topRight(), myRect.bottomRight()};
}

bool ETPhotoFunPosition::isPointSized() const
{
    return myRect.width() == 1 && myRect.height() == 1;
}

bool ETPhotoFunPosition::coversWholePage() const
{
    // Only the size is compared; place and rotation play no part.
    return myPage && myRect.size() == myPage->usableSize();
}

QString ETPhotoFunPosition::toString() const
{
    return QStringLiteral("rect: %1,%2 - %3,%4. rotation %5")
        .arg(myRect.left())
        .arg(myRect.top())
        .arg(myRect.width())
        .arg(myRect.height())
        .arg(myRotation);
}

QPointF ETPhotoFunPosition::rotatedCorner(const QPoint& corner) const
{
    return ETMath::rotate(QPointF(corner), myRotation, QPointF(center()));
}

QPointF ETPhotoFunPosition::rotatedTopLeft() const
{
    return rotatedCorner(myRect.topLeft());
}

QPointF ETPhotoFunPosition::rotatedBottomLeft() const
{
    return rotatedCorner(myRect.bottomLeft());
}

QPointF ETPhotoFunPosition::rotatedTopRight() const
{
    return rotatedCorner(myRect.topRight());
}

QPointF ETPhotoFunPosition::rotatedBottomRight() const
{
    return rotatedCorner(myRect.bottomRight());
}

// Shifting the rectangle moves its centre, and with it each rotated corner, by the same offset, so
// the rotation needs no undoing. The offset is rounded to whole units: 4.6 moves by 5.
void ETPhotoFunPosition::moveRotatedCorner(const QPointF& target, const QPointF& current)
{
    myRect.translate((target - current).toPoint());
}

void ETPhotoFunPosition::moveRotatedTopLeft(const QPointF& point)
{
    moveRotatedCorner(point, rotatedTopLeft());
}

void ETPhotoFunPosition::moveRotatedBottomLeft(const QPointF& point)
{
    moveRotatedCorner(point, rotatedBottomLeft());
}

void ETPhotoFunPosition::moveRotatedTopRight(const QPointF& point)
{
    moveRotatedCorner(point, rotatedTopRight());
}

void ETPhotoFunPosition::moveRotatedBottomRight(const QPointF& point)
{
    moveRotatedCorner(point, rotatedBottomRight());
}

// The order settles ties in extreme: on an unrotated rectangle the top and left edges report
// TopLeft, the bottom edge BottomLeft and the right edge BottomRight.
QList<QPair<QPointF, int>> ETPhotoFunPosition::testedCorners() const
{
    return {{rotatedTopLeft(), TopLeft},
            {rotatedBottomLeft(), BottomLeft},
            {rotatedBottomRight(), BottomRight},
            {rotatedTopRight(), TopRight}};
}

namespace {

// The corner with the extreme coordinate; the first of equal ones wins.
template<typename Better>
int extreme(const QList<QPair<QPointF, int>>& corners, int* corner, bool useY, Better better)
{
    int best = 0;
    int bestCorner = 0;
    bool first = true;
    for (const auto& entry : corners) {
        // Cut to int before comparing, so corners that differ by a fraction may tie.
        const int value = truncated(useY ? entry.first.y() : entry.first.x());
        // The first corner is taken unconditionally; otherwise the starting 0 would win as maximum
        // when all coordinates are negative.
        if (first || better(value, best)) {
            best = value;
            bestCorner = entry.second;
            first = false;
        }
    }
    if (corner)
        *corner = bestCorner;
    return best;
}

} // namespace

int ETPhotoFunPosition::rotatedBottom(int* corner) const
{
    // y grows downwards, so the bottom is the greatest y.
    return extreme(testedCorners(), corner, true, [](int a, int b) { return a > b; });
}

int ETPhotoFunPosition::rotatedTop(int* corner) const
{
    return extreme(testedCorners(), corner, true, [](int a, int b) { return a < b; });
}

int ETPhotoFunPosition::rotatedRight(int* corner) const
{
    return extreme(testedCorners(), corner, false, [](int a, int b) { return a > b; });
}

int ETPhotoFunPosition::rotatedLeft(int* corner) const
{
    return extreme(testedCorners(), corner, false, [](int a, int b) { return a < b; });
}

// Local points count from the unrotated top left corner. The corner is added first, then the
// result is turned about the centre: with no rotation and the corner at 100,50, the point 10,5
// becomes 110,55.
QPoint ETPhotoFunPosition::mapFromLocal(const QPoint& point) const
{
    const QPointF turned = ETMath::rotate(QPointF(point + myRect.topLeft()), myRotation, QPointF(center()));
    return turned.toPoint();
}

QPoint ETPhotoFunPosition::mapToLocal(const QPoint& point) const
{
    // The steps of mapFromLocal in reverse: turned back first, then the corner taken off. Swapping
    // them would turn about the wrong place.
    return ETMath::rotate(point, -myRotation, center()) - myRect.topLeft();
}

QPoint ETPhotoFunPosition::oppositePoint(const QPoint& point) const
{
    const QPoint c = center();
    const QPoint doubled = 2 * (c - point);
    return c + QPoint(static_cast<int>(std::lround(doubled.x())), static_cast<int>(std::lround(doubled.y())));
}

QRegion ETPhotoFunPosition::region() const
{
    // The corners of a 1 x 1 rectangle coincide, so a polygon of them would enclose nothing and a
    // point would hit no area.
    if (isPointSized())
        return QRegion(myRect);
    QPolygon polygon;
    polygon << myRect.topLeft() << myRect.bottomLeft() << myRect.bottomRight() << myRect.topRight()
            << myRect.topLeft();
    if (myRotation != 0)
        polygon = ETMath::rotate(polygon, myRotation, center());
    return QRegion(polygon, Qt::OddEvenFill);
}

// With scaleTopLeft the place is scaled too, as when the whole page is resized; otherwise the
// centre stays. For left 100, width 50 and factor 2 the width becomes 100 and left becomes 200 or
// 75. The rotation is kept.
void ETPhotoFunPosition::scale(const QPointF& factors, bool scaleTopLeft)
{
    const int width = myRect.width();
    const int height = myRect.height();
    const int newWidth = truncated(width * factors.x());
    const int newHeight = truncated(height * factors.y());
    int left;
    int top;
    if (scaleTopLeft) {
        left = truncated(myRect.left() * factors.x());
        top = truncated(myRect.top() * factors.y());
    } else {
        left = truncated(myRect.left() - (newWidth - width) / 2.0);
        top = truncated(myRect.top() - (newHeight - height) / 2.0);
    }
    myRect = QRect(left, top, newWidth, newHeight);
}

void ETPhotoFunPosition::rotate(const ETPhotoFunPosition& pivot, int degrees)
{
    myRotation = (myRotation + degrees) % 360;
    // The pivot may lie on another page of the spread, so its centre is brought into this page's
    // coordinates first.
    const ETPhotoFunPosition local = pivot.toBuddyCoordinatesOf(*this);
    myRect.moveCenter(ETMath::rotate(center(), degrees, local.center()));
}

// Adds the offset of the own page in the spread and takes off that of the target. With pages at 0
// and 200, x 210 on the first page becomes 10 on the second. The target should belong to the same
// spread; without a spread only the page is exchanged and the rectangle stays.
ETPhotoFunPosition ETPhotoFunPosition::toBuddyCoordinates(ETPhotoFunPage* target) const
{
    ETPhotoFunPosition result(*this);
    result.myPage = target;
    ETFotoBookPageBundle* bundle = myPage ? myPage->buddies() : nullptr;
    if (bundle)
        result.myRect.translate(bundle->pageOffset(myPage) - bundle->pageOffset(target));
    return result;
}

ETPhotoFunPosition ETPhotoFunPosition::toBuddyCoordinatesOf(const ETPhotoFunPosition& other) const
{
    return toBuddyCoordinates(other.myPage);
}

ETPhotoFunPosition ETPhotoFunPosition::toFirstBuddyCoordinates() const
{
    if (!myPage || !myPage->buddies() || !myPage->buddies()->firstPage())
        return *this;
    return toBuddyCoordinates(myPage->buddies()->firstPage());
}

QPoint ETPhotoFunPosition::firstBuddyBleedOffset() const
{
    // Callers must make sure of page and spread themselves: Q_ASSERT_X checks nothing in a usual
    // release build.
    Q_ASSERT_X(myPage != nullptr, "ETPhotoFunPosition::firstBuddyBleedOffset", "myPage!=NULL");
    Q_ASSERT_X(myPage->buddies() != nullptr, "ETPhotoFunPosition::firstBuddyBleedOffset",
               "myPage->buddies()!=NULL");
    ETPhotoFunPage* first = myPage->buddies()->firstPage();
    return first ? first->pageGeometry().bleedOffset() : QPoint(0, 0);
}

// Converts the position to the page of the spread on which its centre lies, looking only along the
// direction of the spread. If the centre is strictly inside no page, the page whose start is
// nearest wins: with two pages 200 wide, a centre at exactly 200 goes to the second, at distance
// 0.
ETPhotoFunPosition ETPhotoFunPosition::boundingPosition(const ETPhotoFunPosition& pos)
{
    ETPhotoFunPosition best;
    bool first = true;
    double bestDistance = 0.0;
    ETFotoBookPageBundle* bundle = pos.myPage ? pos.myPage->buddies() : nullptr;
    if (!bundle)
        return pos;
    for (ETPhotoFunPage* page : bundle->pages()) {
        const ETPhotoFunPosition converted = pos.toBuddyCoordinates(page);
        const QPoint c = converted.center();
        const QSize usable = page->usableSize();
        const int along = bundle->isHorizontal() ? c.x() : c.y();
        const int extent = bundle->isHorizontal() ? usable.width() : usable.height();
        if (0 < along && along < extent)
            return converted;
        const double distance = std::abs(along);
        if (first || bestDistance > distance) {
            best = converted;
            bestDistance = distance;
        }
        first = false;
    }
    return best;
}

// Works on the unrotated rectangles, so for rotated positions it is only a measure for comparing.
// Two 100 x 100 rectangles at 0,0 and 90,50 share 10 x 50 = 500.
int ETPhotoFunPosition::overlapArea(const ETPhotoFunPosition& other) const
{
    const QRect a = toFirstBuddyCoordinates().rect().normalized();
    const QRect b = other.toFirstBuddyCoordinates().rect().normalized();
    const QRect common = (a & b).normalized();
    if (common.isEmpty())
        return 0;
    return common.width() * common.height();
}

// Returns one relation code: 4 when this lies wholly in the other with its centre inside, 2 when
// only the centre is certain to be inside, 1 for an overlap without the centre, 16 for such an
// overlap with the page that is overlapped most, 8 when one is a page and the other lies off all
// pages of the spread, 0 otherwise. It is not symmetric: the centre tested is that of this
// position.
int ETPhotoFunPosition::intersects(const ETPhotoFunPosition& other) const
{
    const ETPhotoFunPosition a = toFirstBuddyCoordinates();
    const ETPhotoFunPosition b = other.toFirstBuddyCoordinates();
    // After the conversion, positions on the same spread share its first page; different pages
    // here mean different spreads.
    if (a.myPage != b.myPage)
        return 0;
    const QRegion ra = a.region();
    const QRegion rb = b.region();
    if (rb.contains(a.center()))
        return (ra.united(rb) == rb) ? 4 : 2;

    ETFotoBookPageBundle* bundle = myPage ? myPage->buddies() : nullptr;
    const ETPhotoFunPageList pages = bundle ? bundle->pages() : ETPhotoFunPageList{a.myPage};
    if (ra.intersected(rb).isEmpty()) {
        const ETPhotoFunPosition* tested = nullptr;
        if (a.coversWholePage())
            tested = &other;
        else if (b.coversWholePage())
            tested = this;
        else
            return 0;
        // Missing this one page is not enough for 8: touching any page of the spread gives 0.
        for (ETPhotoFunPage* page : pages) {
            // Compared on each page in that page's own coordinates.
            const QRegion onPage = tested->toBuddyCoordinates(page).region();
            if (!onPage.intersected(ETPhotoFunPosition(page).region()).isEmpty())
                return 0;
        }
        return 8;
    }

    // x becomes the box and y the page, whichever side the page was passed on.
    const ETPhotoFunPosition* x = nullptr;
    const ETPhotoFunPosition* y = nullptr;
    if (b.coversWholePage()) {
        x = this;
        y = &b;
    } else if (a.coversWholePage()) {
        x = &other;
        y = &a;
    } else {
        return 1;
    }
    // A box whose centre lies above the spread may cover 3000 of the left page and 2000 of the
    // right: it gets 16 for the left and 1 for the right. Equal shares give 16 for both.
    const int withY = x->overlapArea(*y);
    for (ETPhotoFunPage* page : pages) {
        if (x->overlapArea(ETPhotoFunPosition(page)) > withY)
            return 1;
    }
    return 16;
}

int ETPhotoFunPosition::intersects(ETPhotoFunPage* page) const
{
    return intersects(ETPhotoFunPosition(page));
}

ETPhotoFunPageList ETPhotoFunPosition::touchedPages() const
{
    ETPhotoFunPageList result;
    ETFotoBookPageBundle* bundle = myPage ? myPage->buddies() : nullptr;
    if (!myPage)
        return result;
    const ETPhotoFunPageList pages = bundle ? bundle->pages() : ETPhotoFunPageList{myPage};
    for (ETPhotoFunPage* page : pages) {
        // 23 is 16 + 4 + 2 + 1, every code that means an overlap; 8, off all pages, is left out.
        if (intersects(ETPhotoFunPosition(page)) & 23)
            result << page;
    }
    return result;
}

QList<ETPhotoFunPosition> ETPhotoFunPosition::touchedPagePositions() const
{
    QList<ETPhotoFunPosition> result;
    for (ETPhotoFunPage* page : touchedPages())
        result << toBuddyCoordinates(page);
    return result;
}

ETPhotoFunPageList ETPhotoFunPosition::outputPages() const
{
    if (!myPage)
        return {};
    switch (myPage->typeClass()) {
    case 1: {
        ETFotoBookPageBundle* bundle = myPage->buddies();
        ETPhotoFunPage* first = bundle ? bundle->firstPage() : myPage;
        // The first page stands for the whole spread, even if only another page is touched; a box
        // off all pages still gives no output.
        if (first && !touchedPages().isEmpty())
            return ETPhotoFunPageList{first};
        return {};
    }
    case 0:
    case 2:
        return touchedPages();
    default:
        return {};
    }
}

ETPhotoFunPageList ETPhotoFunPosition::coveredPages() const
{
    return outputPages();
}

// Collects the areas of all pages of the spread, since a box may reach over from a neighbouring
// page. The relation is asked from the area's side: 4 means that the area lies inside this
// position, not the reverse.
ETPhotoFunAreaList ETPhotoFunPosition::areasAt(uint typeMask, uint relationMask) const
{
    ETPhotoFunAreaList result;
    if (!myPage)
        return result;
    ETFotoBookPageBundle* bundle = myPage->buddies();
    const ETPhotoFunPageList pages = bundle ? bundle->pages() : ETPhotoFunPageList{myPage};
    for (ETPhotoFunPage* page : pages) {
        const ETPhotoFunPosition converted = toBuddyCoordinates(page);
        for (ETPhotoFunArea* area : page->areas().filterByType(typeMask)) {
            if (area->position().intersects(converted) & relationMask)
                result << area;
        }
    }
    return result;
}

ETPhotoFunAreaList ETPhotoFunPosition::imageAreasAt() const
{
    // The mask must include 16: a point on an area that fills its page usually gives that code,
    // not 1.
    return areasAt(2, 23).sortedByZPosition();
}

ETPhotoFunArea* ETPhotoFunPosition::topAreaAt(uint typeMask) const
{
    const ETPhotoFunAreaList areas = areasAt(typeMask, 23).sortedByZPosition();
    // Relies on sortedByZPosition putting the topmost area last.
    return areas.isEmpty() ? nullptr : areas.last();
}

// The centre of the box around all rectangles, not the mean of their centres. No page conversion
// happens here, so the areas' rectangles must share one coordinate system. An empty list gives
// 0,0.
QPointF ETPhotoFunPosition::centerOfAreas(const ETPhotoFunAreaList& areas)
{
    QRectF united;
    // Uniting with the initial null rectangle returns the other one, so the origin is not drawn
    // into the result.
    for (const ETPhotoFunArea* area : areas)
        united = united.united(QRectF(area->rect()));
    return QPointF(united.x() + 0.5 * united.width(), united.y() + 0.5 * united.height());
}
