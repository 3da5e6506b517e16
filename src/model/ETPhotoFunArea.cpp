/*
 * Keeps the place, permission, border and flags of one area and reports its changes. A change of
 * position or content is stored first and then reported: the pages of the spread hear of it, then
 * the listeners of changed(), then those of the specific signal, and last the canvas item through
 * its hook. While signals are off, pending marks collect instead, and switching them on replays
 * each kind once however many changes there were. The canvas item is made by view() on demand; the
 * hooks only update one that exists.
 */
#include "ETPhotoFunArea.h"

#include "ETAreaView.h"
#include "ETConfigEditor.h"
#include "ETDocumentSteps.h"
#include "ETImage.h"
#include "ETMementoArea.h"
#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageDisplay.h"
#include "ETPhotoFunPageList.h"
#include "ETProductType.h"

#include "ETMath.h"

#include <QPolygon>
#include <QRegion>

ETPhotoFunArea::ETPhotoFunArea(const ETPhotoFunPosition& position, int changeable)
    : myPosition(position), changeable(changeable)
{
    init(position.page());
}

ETPhotoFunArea::ETPhotoFunArea(ETPhotoFunPage* page, const QRect& rect, int rotation, int changeable)
    : myPosition(page, rect, rotation, 1), changeable(changeable)
{
    init(page);
}

void ETPhotoFunArea::init(ETPhotoFunPage* page)
{
    myPosition = myPosition.toFirstBuddyCoordinates();
    // setFlags() ORs these bits back in, so in a grayscale product bit 1 survives even a call with
    // 0. An area created without a page gets no fixed bits.
    myFixedFlags = (page && page->productType().isGrayscale()) ? 1 : 0;
    myFlags = myFixedFlags;
    resetBorder();
    // Virtual dispatch reaches only the base setShadow here, which does nothing.
    applyDefaultShadow();
}

ETPhotoFunArea::~ETPhotoFunArea()
{
    myPosition = ETPhotoFunPosition();
}

void ETPhotoFunArea::reset()
{
    myPosition = ETPhotoFunPosition();
}

void ETPhotoFunArea::setRect(const QRect& rect)
{
    // The sizes are compared before the stored rectangle is overwritten. A pure move then reports
    // only the position and spares the canvas item a content update.
    const bool sameSize = rect.size() == myPosition.size();
    myPosition.setRect(rect);
    if (sameSize)
        emitPositionChanged();
    else
        emitPositionAndContentChanged();
}

void ETPhotoFunArea::moveCenter(const QPoint& point)
{
    QRect rect = myPosition.rect();
    rect.moveCenter(point);
    myPosition.setRect(rect);
    emitPositionChanged();
}

ETPhotoFunPage* ETPhotoFunArea::page() const
{
    // Asks the virtual position() instead of myPosition, so a kind that computes its position is
    // located by the computed one.
    return position().toFirstBuddyCoordinates().page();
}

ETPhotoFunPage* ETPhotoFunArea::boundingPage() const
{
    return ETPhotoFunPosition::boundingPosition(position()).page();
}

void ETPhotoFunArea::moveBy(const QPoint& offset)
{
    if (isMovable())
        setRect(myPosition.rect().translated(offset));
}

int ETPhotoFunArea::qualityLevel() const
{
    ETPhotoFunPage* p = page();
    return p ? ETPhotoFunPageDisplay(*p).qualityLevel(dotsPerMM()) : -1;
}

bool ETPhotoFunArea::isAcceptable() const
{
    // Only level 0 fails; an area without a page is rated -1 and passes.
    return qualityLevel() != 0;
}

ETPhotoFunAreaHandle ETPhotoFunArea::handleAt(double zoom, const QPoint& localPoint) const
{
    // The first hit wins, so the order of handles() matters: a corner square partly overlaps the
    // edge strips (at zoom 1 it covers -12 to -5, the strip -8 to -1) and is listed before them.
    for (const ETPhotoFunAreaHandle& handle : handles(zoom)) {
        if (handle.rect.contains(localPoint))
            return handle;
    }
    return ETPhotoFunAreaHandle();
}

// Builds the grips in the area's own unrotated coordinates, with the top left corner at 0,0. Codes
// 1 to 128 are the eight squares around the frame, row by row from the top left; 512 is a square
// inside near the top edge, and 256 stands for all four edge strips. An area that can't be resized
// has none.
QList<ETPhotoFunAreaHandle> ETPhotoFunArea::handles(double zoom) const
{
    QList<ETPhotoFunAreaHandle> result;
    if (!isResizable())
        return result;
    auto* self = const_cast<ETPhotoFunArea*>(this);
    // Dividing by the zoom shrinks the grips in area units as the view grows: the distance of 8
    // becomes 4 at zoom 2.
    const double d = myHandleDistance / zoom;
    const double s = myHandleSize / zoom;
    const int edge = truncated(s);
    const double t = myEdgeStripWidth / zoom;
    const double w = myPosition.width();
    const double h = myPosition.height();
    // For a width of 100 at zoom 1 the squares start at x = -12, 46 and 104, so the outer ones are
    // centred 8 units outside the frame.
    const int a = truncated(-d - s / 2);
    const int cx = truncated(w / 2 - s / 2);
    const int r = truncated(-s / 2 + d + w);
    const int cy = truncated(h / 2 - s / 2);
    const int b = truncated(-s / 2 + d + h);
    const QList<std::tuple<int, int, int>> squares = {{1, a, a},   {2, cx, a},  {4, r, a},   {8, a, cy},
                                                      {16, r, cy}, {32, a, b},  {64, cx, b}, {128, r, b}};
    for (const auto& [code, left, top] : squares)
        result.append({code, QRect(left, top, edge, edge), self});
    result.append({512, QRect(cx, truncated(3 * d - s / 2), edge, edge), self});
    const int T = truncated(t);
    const int T0 = truncated(-t);
    const int W = truncated(w);
    const int H = truncated(h);
    const int side = truncated(h + 2 * t);
    // QRect takes its second point as inclusive, hence each -1: the top strip covers y -8 to -1 at
    // zoom 1. The side strips also run past both ends by the strip width and so cover the corners.
    result.append({256, QRect(QPoint(0, T0), QPoint(W - 1, T0 + T - 1)), self});
    result.append({256, QRect(QPoint(0, H), QPoint(W - 1, H + T - 1)), self});
    result.append({256, QRect(QPoint(T0, T0), QPoint(T0 + T - 1, T0 + side - 1)), self});
    result.append({256, QRect(QPoint(W, T0), QPoint(W + T - 1, T0 + side - 1)), self});
    return result;
}

ETPhotoFunAreaHandle ETPhotoFunArea::handleAt(double zoom, const ETPhotoFunPosition& pagePoint) const
{
    if (!pagePoint.isPointSized())
        return ETPhotoFunAreaHandle();
    for (const ETPhotoFunAreaHandle& handle : handles(zoom)) {
        // Handle rectangles are relative to the area, so each is wrapped in a position based on
        // this area before it is tested against the page point.
        if (ETPhotoFunPosition(this, handle.rect, 1).intersects(pagePoint) != 0)
            return handle;
    }
    return ETPhotoFunAreaHandle();
}

void ETPhotoFunArea::scale(const QPointF& factors, bool scaleTopLeft)
{
    ETPhotoFunPosition scaled = position();
    scaled.scale(factors, scaleTopLeft);
    setPosition(scaled, QSize(-1, -1));
}

void ETPhotoFunArea::setPosition(const ETPhotoFunPosition& newPosition, const QSize& oldSize)
{
    // A negative oldSize, the default, means the size stored so far, which must be read before the
    // assignment below. A caller that has already changed the size can pass the earlier one and
    // still get the content reported.
    const QSize compared = (oldSize.width() < 0 || oldSize.height() < 0) ? myPosition.size() : oldSize;
    myPosition = newPosition;
    if (newPosition.size() == compared)
        emitPositionChanged();
    else
        emitPositionAndContentChanged();
}

void ETPhotoFunArea::setChangeable(bool value)
{
    // Compared as a truth value: a stored 2 already counts as true and stays 2, without a
    // notification.
    if ((changeable != 0) == value)
        return;
    changeable = value ? 1 : 0;
    emitPositionAndContentChanged();
}

bool ETPhotoFunArea::isResizable() const
{
    if (changeable == 0)
        return false;
    ETPhotoFunPage* p = page();
    // Without a page the permission flag alone decides; 3 is the code that allows() uses for
    // resizing too.
    return !p || p->allowsOperation(3);
}

bool ETPhotoFunArea::intersects(ETPhotoFunPage* page) const
{
    return position().intersects(page) != 0;
}

void ETPhotoFunArea::applyDefaultShadow()
{
    setShadow(ETConfigEditor::instance()->defaultShadow());
}

void ETPhotoFunArea::emitChanged()
{
    // Marked before the check, so that a call made while signals are off leaves a trace for
    // setSignalsEnabled().
    myChangedPending = true;
    if (!mySignalsEnabled)
        return;
    ETPhotoFunPage* p = page();
    ETFotoBookPageBundle* bundle = p ? p->buddies() : nullptr;
    if (bundle) {
        for (ETPhotoFunPage* buddy : bundle->pages())
            buddy->areaChanged(this);
    }
    emit changed(this);
    myChangedPending = false;
}

void ETPhotoFunArea::emitPositionChanged()
{
    emitChanged();
    myPositionChangedPending = true;
    if (!mySignalsEnabled)
        return;
    emit positionChanged(this);
    // The hook runs after the signal, so listeners are called before the canvas item has moved.
    positionChangedHook();
    myPositionChangedPending = false;
}

void ETPhotoFunArea::emitContentChanged()
{
    emitChanged();
    myContentChangedPending = true;
    if (!mySignalsEnabled)
        return;
    emit contentChanged(this);
    contentChangedHook();
    myContentChangedPending = false;
}

void ETPhotoFunArea::emitPositionAndContentChanged()
{
    // Each of the two calls runs emitChanged() itself, so changed() goes out twice for one
    // combined change.
    emitPositionChanged();
    emitContentChanged();
}

void ETPhotoFunArea::setSignalsEnabled(bool enabled)
{
    mySignalsEnabled = enabled;
    if (!enabled)
        return;
    // emitChanged() clears only its own mark; the other two calls send changed() again. One move
    // made while signals were off thus replays as two changed() and one positionChanged().
    if (myChangedPending)
        emitChanged();
    if (myContentChangedPending)
        emitContentChanged();
    if (myPositionChangedPending)
        emitPositionChanged();
}

void ETPhotoFunArea::setZPosition(int z, bool notify)
{
    if (z == myPosition.zPosition())
        return;
    myPosition.setZPosition(z);
    if (notify)
        emitPositionChanged();
}

void ETPhotoFunArea::addRotation(int degrees)
{
    myPosition.addRotation(degrees);
    emitPositionChanged();
}

void ETPhotoFunArea::rotateRight()
{
    if (isRotatable())
        addRotation(90);
}

void ETPhotoFunArea::rotateLeft()
{
    // A quarter turn to the left, written as 270 so that the added angle stays positive.
    if (isRotatable())
        addRotation(270);
}

void ETPhotoFunArea::setBorderColor(const QColor& colour)
{
    if (colour.isValid())
        myBorderColor = colour;
}

void ETPhotoFunArea::changeBorder(int width, const QColor& colour)
{
    setBorderColor(colour);
    if (width >= 0) {
        setBorderWidth(width);
        emitContentChanged();
    }
}

int ETPhotoFunArea::stepSetETImage(ETDocumentSteps& steps, ETImage* image)
{
    // Without a picture no step is made, yet the answer is still 1.
    if (!image)
        return 1;
    const ETConfigEditor* preferences = ETConfigEditor::instance();
    steps.setPhoto(this, image);
    // The default border goes only where the user may shape the frame, as
    // in applyDefaultBorder(): a fixed frame (a print's, a gift's) keeps none.
    // Without a default border (width 0) the frame's border is the plain one.
    if (hasDefaultBorder() && isMovable() && isRotatable() && preferences->defaultBorderWidth() > 0)
        steps.setBorder(this, preferences->defaultBorderWidth(), preferences->defaultBorderColor());
    else
        steps.setBorder(this, 0, QColor(QStringLiteral("#808080")));
    if (canHaveShadow())
        steps.setShadow(this, preferences->defaultShadow());
    // The frame is resized before the content is fitted, because a fit made first would be based
    // on the old frame size.
    if (isResizable() && steps.adjustsFramesToPhotos(this))
        steps.resizeToImage(this);
    steps.fitContent(this);
    // The correction needs both the preference and the picture's own consent; otherwise 0 is set
    // explicitly.
    const int correction = preferences->defaultOptimization() && image->useABK() ? 1 : 0;
    steps.setABK(this, correction);
    return 1;
}

void ETPhotoFunArea::resetBorder()
{
    myBorderWidth = 0;
    myBorderColor = QColor(QStringLiteral("#808080"));
}

void ETPhotoFunArea::applyDefaultBorder()
{
    if (isMovable() && isRotatable()) {
        myBorderWidth = ETConfigEditor::instance()->defaultBorderWidth();
        myBorderColor = ETConfigEditor::instance()->defaultBorderColor();
    } else {
        resetBorder();
    }
}

QRegion ETPhotoFunArea::region() const
{
    const QRect rect = myPosition.rect();
    QPolygon polygon;
    // The corners are the outermost points inside the rectangle: a 100 x 50 frame at the origin
    // gives 0,0 to 99,49 before it is turned about its centre.
    polygon << rect.topLeft() << rect.bottomLeft() << rect.bottomRight() << rect.topRight() << rect.topLeft();
    polygon = ETMath::rotate(polygon, myPosition.rotation(), rect.center());
    return QRegion(polygon, Qt::OddEvenFill);
}

bool ETPhotoFunArea::cornerNear(const QPoint& point, QPoint* corner, QPoint* opposite) const
{
    const ETPhotoFunPosition pos = position();
    for (const QPoint& candidate : pos.corners()) {
        // The distance is the sum of both offsets: 20 across and 9 down is 29 and hits, 20 and 10
        // is 30 and misses. The first corner within reach is taken, even if a later one is nearer.
        // Both outputs may be null and stay untouched on a miss.
        if ((candidate - point).manhattanLength() < 30) {
            if (corner)
                *corner = candidate;
            if (opposite)
                *opposite = pos.oppositePoint(candidate);
            return true;
        }
    }
    return false;
}

QPointF ETPhotoFunArea::centeredTopLeft(const QRect& frame, const QSize& size)
{
    // Integer division keeps the result whole: 33 wide in a frame of 100 starts 33 from the left.
    // Content larger than the frame gets a negative offset, 133 wide giving -16.
    return QPointF(frame.left() + (frame.width() - size.width()) / 2,
                   frame.top() + (frame.height() - size.height()) / 2);
}

bool ETPhotoFunArea::allows(int operation) const
{
    switch (operation) {
    case 1: return isMovable();
    case 2: return isRotatable();
    case 3: return isResizable();
    case 4: return isChangeableOrFilled();
    case 6: return isFilledPicture();
    default: return false;
    }
}

int ETPhotoFunArea::numberInBook() const
{
    ETPhotoFunPage* p = page();
    return p ? p->numberInBook() : 0;
}

int ETPhotoFunArea::alignment() const
{
    ETPhotoFunPage* p = page();
    return p ? p->alignment() : ALIGNUNKNOWN;
}

ETMementoArea* ETPhotoFunArea::createMemento()
{
    auto* memento = new ETMementoArea(this, position(), page(), changeable, 0);
    fillMemento(memento);
    return memento;
}

void ETPhotoFunArea::fillMemento(ETMementoArea* memento) const
{
    memento->setBorderWidth(myBorderWidth);
    memento->setBorderColor(myBorderColor);
    memento->setChangeable(changeable);
}

void ETPhotoFunArea::setMemento(const ETMementoArea* memento)
{
    if (!memento)
        return;
    // Assigned directly rather than through setPosition(), so listeners hear nothing until the
    // whole state is back.
    myPosition = memento->position();
    // A negative changeable in the snapshot means it holds no such value, and the resizable value
    // takes its place.
    changeable = memento->changeable() >= 0 ? memento->changeable() : memento->resizable();
    setFlags(memento->flags());
    myBorderWidth = memento->borderWidth();
    // An invalid colour in the snapshot leaves the area's present colour.
    setBorderColor(memento->borderColor());
    emitPositionAndContentChanged();
}

ETAreaView* ETPhotoFunArea::view() const
{
    if (!myItem) {
        // myItem is assigned before the set-up runs, so a call back into view() from there finds
        // this item instead of making a second. If createView() gives null, the next call tries
        // again.
        myItem = const_cast<ETPhotoFunArea*>(this)->createView();
        setUpNewItem(myItem);
    }
    return myItem;
}

void ETPhotoFunArea::positionChangedHook()
{
    // Tests myItem instead of calling view(), so moving an area that was never shown creates no
    // canvas item.
    if (myItem)
        myItem->updatePosition();
}

void ETPhotoFunArea::contentChangedHook()
{
    if (myItem)
        myItem->updateContent();
}

QGraphicsItem* ETPhotoFunArea::graphicsItem() const
{
    ETAreaView* shown = view();
    return shown ? shown->graphicsItem() : nullptr;
}

void ETPhotoFunArea::setUpNewItem(ETAreaView* item) const
{
    if (!item)
        return;
    item->updateContent();
    item->updatePosition();
    ETPhotoFunPage* holder = page();
    // scene() is called for its effect and its result is dropped. An area that its page does not
    // list is left out, as is one without a page or spread.
    if (ETFotoBookPageBundle* spread = holder ? holder->buddies() : nullptr;
        spread && holder->areas().contains(const_cast<ETPhotoFunArea*>(this)))
        spread->scene();
}
