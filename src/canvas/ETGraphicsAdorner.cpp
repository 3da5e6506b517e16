/*
 * Shows the frame and handles round the selected areas and turns mouse gestures on them into
 * editor commands. selectedAreasChanged() places everything in local coordinates round the
 * selection's centre, and the item's transform moves and turns the whole. A gesture runs from
 * beginInteraction(), which records the start positions, through handleMove(), handleResize() or
 * handleRotate() to endInteraction(). Moving and turning change just the canvas items until the
 * end, while resizing sends new positions at each accepted step. Until myMode is Idle again,
 * notifications from the areas are ignored; endInteraction() then reads the scene afresh.
 */
#include "ETGraphicsAdorner.h"

#include "ETAppearanceConfig.h"
#include "ETCanvasEditorAccess.h"
#include "ETConfigEditor.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsAdornerHandle.h"
#include "ETGraphicsAdornerMoveRect.h"
#include "ETGraphicsItem.h"
#include "ETGraphicsScene.h"
#include "ETLogger.h"
#include "ETMath.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunModel.h"

#include <QGraphicsSceneWheelEvent>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// Pi as the stored layouts take it.
constexpr double Pi = 3.1415926535;

// Sides of a resized selection below this (5 mm) are refused.
constexpr int MinimumSide = 50;

// Edit operation codes of the controller.
constexpr int AllowMove = 1;
constexpr int AllowRotate = 2;
constexpr int AllowResize = 3;

// Colour roles of "appearance.xml": frame ("highlight"), handle fill and outline.
constexpr int FrameColorRole = 8;
constexpr int HandleColorRole = 9;
constexpr int HandleOutlineColorRole = 10;

// Creation order of the handles.
constexpr int HandleKinds[] = {ETGraphicsAdorner::TopLeft, ETGraphicsAdorner::TopRight,
                               ETGraphicsAdorner::BottomLeft, ETGraphicsAdorner::BottomRight,
                               ETGraphicsAdorner::Top, ETGraphicsAdorner::Right,
                               ETGraphicsAdorner::Left, ETGraphicsAdorner::Bottom,
                               ETGraphicsAdorner::Rotation};

// A hundred units make one centimetre, so 1234 becomes "12.34".
QString centimetres(double units)
{
    return QString::number(units / 100.0, 'f', 2);
}

// The rectangle with each of x, y, width and height rounded, halves upward.
QRect roundedRect(const QRectF& rect)
{
    // Position and size are rounded separately, so the right edge can differ from the rounded
    // right edge of the input: x 0.5 and width 10.4 become 1 and 10.
    return QRect(roundedHalfUp(rect.x()), roundedHalfUp(rect.y()), roundedHalfUp(rect.width()),
                 roundedHalfUp(rect.height()));
}

// The top left corner stays and the rectangle grows to the right and downward; a width of 30
// becomes 50.
void keepMinimumSize(QRect* rect)
{
    rect->setWidth(std::max(rect->width(), MinimumSide));
    rect->setHeight(std::max(rect->height(), MinimumSide));
}

// The integer rectangle that includes both corners, each cut toward zero.
QRectF band(double x1, double y1, double x2, double y2)
{
    // A QRect made from two corners includes both, so it is one unit wider than their difference:
    // -2.5 and 2.5 are cut to -2 and 2 and give a width of 5. Even a very thin band thus keeps a
    // width of at least 1.
    return QRectF(QRect(QPoint(truncated(x1), truncated(y1)), QPoint(truncated(x2), truncated(y2))));
}

// The bearing of the point seen from the rectangle's centre in whole degrees:
// 0 straight up, growing clockwise.
int bearing(const QPointF& point, const QRectF& rect)
{
    // Y grows downward, so a negative dy lies above the centre. In each quadrant the quotient is
    // chosen to be positive, which makes atan() give 0 to 90 degrees, and the quadrant's start is
    // added. A point 10 to the right and 10 below gives 45 + 90 = 135. Points on an axis are
    // handled apart to avoid a division by zero; straight above and the centre itself keep 0.
    const double dx = point.x() - (rect.x() + rect.width() / 2);
    const double dy = point.y() - (rect.y() + rect.height() / 2);
    const double toDegrees = 180.0 / Pi;
    double angle = 0.0;
    if (dx > 0 && dy < 0)
        angle = std::atan(dx / -dy) * toDegrees;
    else if (dx > 0 && dy > 0)
        angle = std::atan(dy / dx) * toDegrees + 90;
    else if (dx < 0 && dy > 0)
        angle = std::atan(dx / -dy) * toDegrees + 180;
    else if (dx < 0 && dy < 0)
        angle = std::atan(dy / dx) * toDegrees + 270;
    else if (dx > 0)
        angle = 90;
    else if (dy > 0)
        angle = 180;
    else if (dx < 0)
        angle = 270;
    return truncated(angle);
}

// Scales a value about the fixed coordinate by 1 - s.
double scaledAbout(double value, double fixed, double s)
{
    // An s of 0 keeps the value, a positive s pulls it toward the fixed coordinate and a negative
    // one pushes it away. With value 200 and fixed 100, s = 0.25 gives 175 and s = -0.25 gives
    // 225.
    return fixed + (value - fixed) * (1.0 - s);
}

QPointF scaledAbout(const QPointF& point, const QPointF& fixed, double sx, double sy)
{
    return QPointF(scaledAbout(point.x(), fixed.x(), sx), scaledAbout(point.y(), fixed.y(), sy));
}

// An s above 1 carries the corners past each other and yields a negative size, which the minimum
// check in handleResize() refuses.
QRectF scaledAbout(const QRectF& rect, const QPointF& fixed, double sx, double sy)
{
    return QRectF(scaledAbout(rect.topLeft(), fixed, sx, sy), scaledAbout(rect.bottomRight(), fixed, sx, sy));
}

void applyItemTransform(QGraphicsItem* item, const QTransform& transform)
{
    // Canvas items take the transform through their own setter; other graphics items get it
    // directly.
    if (auto* canvasItem = dynamic_cast<ETGraphicsItem*>(item))
        canvasItem->setItemTransform(transform);
    else
        item->setTransform(transform);
}

} // namespace

// Has no QObject parent; the graphics parent owns it. It starts hidden and without handles, which
// are made at the first selection or when one of the accessors asks for them.
ETGraphicsAdorner::ETGraphicsAdorner(QGraphicsItem* parent, int handleDiameter)
    : QObject(nullptr), QGraphicsItem(parent)
{
    myHandleDiameter = handleDiameter;
    myQuarterDiameter = myHandleDiameter / 4;
    myHalfDiameter = myHandleDiameter / 2;
    myThreeQuarterDiameter = 3 * myHandleDiameter / 4;
    hide();
    takeLook();
}

ETGraphicsAdorner::~ETGraphicsAdorner() = default;

// Copies the colours and handle style into myLook. A later change of the configuration shows after
// the next call, which setAdornerHandleDiameter() makes.
void ETGraphicsAdorner::takeLook()
{
    const ETAppearanceConfig* appearance = ETAppearanceConfig::instance();
    myLook.handleFill = appearance->color(HandleColorRole);
    myLook.handleOutline = appearance->color(HandleOutlineColorRole);
    myLook.frame = appearance->color(FrameColorRole);
    myLook.roundHandles = appearance->adornerHandleShape();
    myLook.animatedHandles = appearance->adornerHandleAnimation();
}

void ETGraphicsAdorner::ensureChildren()
{
    // myThinRect serves as the sign that the children exist; createChildren() and deleteChildren()
    // set and clear it together with the rest.
    if (myThinRect)
        return;
    createChildren();
    // createChildren() lays out the frames but not the handles, so their places and visibility
    // follow here.
    updateHandles();
}

ETGraphicsAdornerHandle* ETGraphicsAdorner::handle(int kind)
{
    ensureChildren();
    // A kind without a handle gives null.
    return myHandles.value(kind, nullptr);
}

ETGraphicsAdornerMoveRect* ETGraphicsAdorner::frameRect()
{
    ensureChildren();
    return myThinRect;
}

ETGraphicsAdornerMoveRect* ETGraphicsAdorner::grabRect()
{
    ensureChildren();
    return myWideRect;
}

void ETGraphicsAdorner::createChildren()
{
    myThinRect = new ETGraphicsAdornerMoveRect(this, 0);
    myThinRect->setZValue(1.0);
    myWideRect = new ETGraphicsAdornerMoveRect(this, 1);
    myWideRect->setZValue(1.0);
    // Both frames must exist by now, because updateMoveRects() gives each its path and its active
    // state.
    updateMoveRects();
    for (int kind : HandleKinds) {
        auto* handle = new ETGraphicsAdornerHandle(this, kind);
        // Above the frames' 1.0, so where a handle overlaps a frame it is drawn on top and gets
        // the mouse first.
        handle->setZValue(2.0);
        myHandles.insert(kind, handle);
    }
}

void ETGraphicsAdorner::deleteChildren()
{
    delete myThinRect;
    myThinRect = nullptr;
    delete myWideRect;
    myWideRect = nullptr;
    // The keys stay with null values, so loops over myHandles must check for null until
    // createChildren() fills them again.
    for (auto it = myHandles.begin(); it != myHandles.end(); ++it) {
        delete it.value();
        it.value() = nullptr;
    }
}

// Centred on the local origin like everything the adorner lays out, with one unit to spare on each
// side.
QRectF ETGraphicsAdorner::boundingRect() const
{
    const double w = myBoundingRect.width() + 2;
    const double h = myBoundingRect.height() + 2;
    return QRectF(-w / 2, -h / 2, w, h);
}

void ETGraphicsAdorner::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
    // The handles and the frame draw themselves.
}

ETGraphicsScene* ETGraphicsAdorner::etScene() const
{
    // The assertion works in debug builds; elsewhere another scene, or none, gives null, which
    // followScene() checks.
    auto* canvas = qobject_cast<ETGraphicsScene*>(scene());
    Q_ASSERT_X(canvas, "ETGraphicsAdorner::etScene()", "Adorner hängt nicht in ETGraphicsScene");
    return canvas;
}

QRectF ETGraphicsAdorner::boundingRectOf(const QRectF& selection) const
{
    // The handles' centres lie three quarters of a diameter outside the selection and reach half a
    // diameter further. A diameter of 40 gives max(10 + 10, 30 + 20) = 50 on each side.
    const double g = std::max(myQuarterDiameter + myHalfDiameter / 2, myThreeQuarterDiameter + myHalfDiameter);
    return QRectF(selection.x() - g, selection.y() - g, selection.width() + 2 * g, selection.height() + 2 * g);
}

QRectF ETGraphicsAdorner::localSelectionRect() const
{
    // The selection's size with its centre at (0, 0). Its place on the page is left to the
    // transform, so turning the adorner turns it about the middle of the selection.
    QRectF local(QPointF(0, 0), mySelectionRect.size());
    local.moveCenter(QPointF(0, 0));
    return local;
}

// Replaces the whole transform: local points are turned about the origin first and then moved to
// the centre. The centre is kept because rotatedStartPosition() uses it as the pivot.
void ETGraphicsAdorner::setRotation(double angle, const QPointF& centre)
{
    myRotationAngle = angle;
    myRotationCentre = centre;
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.rotate(angle);
    setTransform(transform);
}

void ETGraphicsAdorner::updateHandles()
{
    const QRectF r = localSelectionRect();
    const double x = r.x();
    const double y = r.y();
    const double w = r.width();
    const double h = r.height();
    // With a diameter of 40 and a selection of 200 by 100, e is 30: the top left handle goes to
    // (-130, -80) and the rotation handle to (0, -20). The rotation handle is the one that lies
    // inside, below the middle of the top edge.
    const int e = truncated(myThreeQuarterDiameter);
    const QMap<int, QPointF> places{{TopLeft, QPointF(x - e, y - e)},
                                    {TopRight, QPointF(x + w + e, y - e)},
                                    {BottomLeft, QPointF(x - e, y + h + e)},
                                    {BottomRight, QPointF(x + w + e, y + h + e)},
                                    {Top, QPointF(x + w / 2, y - e)},
                                    {Bottom, QPointF(x + w / 2, y + h + e)},
                                    {Left, QPointF(x - e, y + h / 2)},
                                    {Right, QPointF(x + w + e, y + h / 2)},
                                    {Rotation, QPointF(x + w / 2, y + e)}};
    ETCanvasEditorAccess* editor = ETCanvasEditorAccess::instance();
    // The adorner must have been shown or hidden before this call, since a hidden one hides its
    // handles without asking the editor.
    const bool shown = isVisible();
    const bool resizable = shown && editor->areasAllow(myAreas, AllowResize);
    const bool rotatable = shown && editor->areasAllow(myAreas, AllowRotate);
    for (auto it = myHandles.cbegin(); it != myHandles.cend(); ++it) {
        ETGraphicsAdornerHandle* handle = it.value();
        if (!handle)
            continue;
        handle->setPos(places.value(it.key()));
        handle->setVisible(it.key() == Rotation ? rotatable : resizable);
    }
    for (ETGraphicsAdornerHandle* handle : std::as_const(myHandles)) {
        if (handle)
            handle->updateCursor();
    }
}

void ETGraphicsAdorner::updateMoveRects()
{
    // The frame's centre line runs a quarter of a diameter outside the selection, between its edge
    // and the handles' centres.
    const QRectF frame = localSelectionRect().adjusted(-myQuarterDiameter, -myQuarterDiameter, myQuarterDiameter,
                                                       myQuarterDiameter);
    const double l = frame.left();
    const double t = frame.top();
    const double r = l + frame.width();
    const double b = t + frame.height();
    // Builds four bands round that line, each reaching "half" to both sides and past the corners.
    // For a diameter of 40 the thin frame uses 5 and the wide one 10, so the wide one gives the
    // mouse about twice the thickness.
    auto bands = [&](double half) {
        QPainterPath path;
        // Overlapping bands fill their corners too.
        path.setFillRule(Qt::WindingFill);
        path.addRect(band(l - half, t - half, r + half, t + half));
        path.addRect(band(l - half, b - half, r + half, b + half));
        path.addRect(band(l - half, t - half, l + half, b + half));
        path.addRect(band(r - half, t - half, r + half, b + half));
        return path;
    };
    const bool movable = ETCanvasEditorAccess::instance()->areasAllow(myAreas, AllowMove);
    if (myThinRect) {
        myThinRect->setPath(bands(myHandleDiameter / 8));
        myThinRect->setActive(movable);
    }
    if (myWideRect) {
        myWideRect->setPath(bands(myQuarterDiameter));
        myWideRect->setActive(movable);
    }
}

void ETGraphicsAdorner::selectedAreasChanged(ETPhotoFunAreaList theAreas, QRectF theSelectionRect)
{
    // The areas must be set first: updateHandles() and updateMoveRects() ask the editor what
    // exactly these areas allow.
    myAreas = theAreas;
    // Comes before updateHandles(), which reads the visibility. An empty selection hides the
    // adorner but keeps its children for the next one.
    setVisible(!myAreas.isEmpty());
    if (!myAreas.isEmpty() && !myThinRect)
        createChildren();
    // Must come before myBoundingRect changes, because the scene still indexes the item by its old
    // rectangle.
    prepareGeometryChange();
    mySelectionRect = theSelectionRect;
    myBoundingRect = boundingRectOf(mySelectionRect);
    // A single area lends the frame its own rotation; several areas share an upright frame.
    const double angle = myAreas.size() == 1 && myAreas.first() ? myAreas.first()->rotation() : 0;
    setRotation(angle, myBoundingRect.center());
    updateHandles();
    updateMoveRects();
    update();

    // Areas that left the selection no longer report to the adorner; new ones do.
    for (auto it = myConnectedAreas.begin(); it != myConnectedAreas.end();) {
        ETPhotoFunArea* area = *it;
        if (area && myAreas.contains(area)) {
            ++it;
            continue;
        }
        // A null entry has nothing to disconnect and is simply dropped. erase() returns the next
        // element, so the iterator moves on by itself here.
        if (area)
            disconnect(area, nullptr, this, nullptr);
        it = myConnectedAreas.erase(it);
    }
    for (ETPhotoFunArea* area : std::as_const(myAreas)) {
        // Skipping areas already connected matters because this method runs after each change of
        // position or content; a second connection would make the slots run twice per signal.
        if (!area || myConnectedAreas.contains(area))
            continue;
        connect(area, &ETPhotoFunArea::positionChanged, this, &ETGraphicsAdorner::areaPositionChanged);
        connect(area, &ETPhotoFunArea::contentChanged, this, &ETGraphicsAdorner::areaContentChanged,
                Qt::DirectConnection);
        myConnectedAreas.append(area);
    }
}

void ETGraphicsAdorner::followScene()
{
    // Takes both selection and rectangle from the scene, so the adorner keeps no result of its own
    // that could drift from it.
    ETGraphicsScene* canvas = etScene();
    if (!canvas)
        return;
    selectedAreasChanged(canvas->selectedAreas(), canvas->selectionBoundingRect());
}

void ETGraphicsAdorner::areaPositionChanged(ETPhotoFunArea*)
{
    // During a gesture the preview owns the canvas items.
    if (myMode == Idle)
        followScene();
}

void ETGraphicsAdorner::areaContentChanged(ETPhotoFunArea*)
{
    // Changes ignored during a gesture are not lost: endInteraction() calls followScene() once the
    // mode is Idle.
    if (myMode == Idle)
        followScene();
}

void ETGraphicsAdorner::setAdornerHandleDiameter(double theAdornerHandlerDiameter)
{
    // Handles that exist are remade at the new size; others wait for their first use.
    const bool made = myThinRect != nullptr;
    // The old children go before the sizes change. takeLook() runs before they are remade, so
    // myLook is current when the new handles are created.
    deleteChildren();
    myHandleDiameter = theAdornerHandlerDiameter;
    myQuarterDiameter = myHandleDiameter / 4;
    myHalfDiameter = myHandleDiameter / 2;
    myThreeQuarterDiameter = 3 * myHandleDiameter / 4;
    prepareGeometryChange();
    myBoundingRect = boundingRectOf(mySelectionRect);
    takeLook();
    if (made)
        createChildren();
    updateHandles();
    updateMoveRects();
}

bool ETGraphicsAdorner::snapsToGrid() const
{
    const ETConfigEditor* config = ETConfigEditor::instance();
    // Both settings are needed: without visible help lines nothing snaps, even if snapping is
    // switched on.
    return config->helplinesInEditor() && config->snapToGrid();
}

void ETGraphicsAdorner::showToolTip(const QPoint& screenPos, const QString& text)
{
    // Text and count are kept beside the display, so the last tip can be read without the tip
    // window.
    myLastToolTip = text;
    ++myToolTipCount;
    QToolTip::showText(screenPos, text);
}

void ETGraphicsAdorner::beginInteraction(int mode, const QPointF& scenePos, int handleKind, const QPoint& screenPos)
{
    // From here on the areas' signals no longer move the frame. The recorded start values below
    // are the base of all later steps: each step is worked out from the start, so rounding does
    // not add up.
    myMode = mode;
    myStartPositions.clear();
    myPressPosition = scenePos;
    myStartAngle = myRotationAngle;
    myStartSelectionRect = mySelectionRect;
    myStartCentre = myStartSelectionRect.center();
    myHandleKind = handleKind;
    myStartBoundingRect = boundingRectOf(myStartSelectionRect);
    for (ETPhotoFunArea* area : std::as_const(myAreas)) {
        if (area)
            myStartPositions.insert(area, area->position());
    }
    myMoveOffset = QPoint();
    myRotationDelta = 0.0;
    myPreviousMoveOffset = QPoint();
    myLastRawOffset = QPoint();
    myResizeSnapVertical = 0;
    myResizeSnapHorizontal = 0;
    myUnsnappedVertical = 0;
    myUnsnappedHorizontal = 0;
    ETLogger::instance()->log(QStringLiteral("GA: S=%1 C=%2").arg(mode).arg(myAreas.size()));
    // Called for all modes and before the early return, so it pairs with endGesture() in
    // endInteraction().
    ETCanvasEditorAccess::instance()->beginGesture();
    // What follows measures the selection for the tool tip and looks up the spread, which moving
    // alone needs.
    if (mode != Move || myStartPositions.isEmpty())
        return;

    // The extremes start from the first area, so that a selection beside or
    // above the page is measured right.
    const ETPhotoFunPosition& first = myStartPositions.first();
    double minX = first.rotatedTopLeft().x();
    double minY = first.rotatedTopLeft().y();
    double maxX = first.rotatedTopLeft().x() + first.width();
    double maxY = first.rotatedTopLeft().y() + first.height();
    for (const ETPhotoFunPosition& position : std::as_const(myStartPositions)) {
        const QPointF topLeft = position.rotatedTopLeft();
        minX = std::min(minX, topLeft.x());
        minY = std::min(minY, topLeft.y());
        maxX = std::max(maxX, topLeft.x() + position.width());
        maxY = std::max(maxY, topLeft.y() + position.height());
    }
    myStartCorner = QPointF(minX, minY);
    ETCanvasEditorAccess* editor = ETCanvasEditorAccess::instance();
    ETPhotoFunModel* model = editor->currentModel();
    // Null for documents that are no photo books; handleMove() then leaves out the distance to the
    // book's centre.
    myPageBundle = model && model->inherits("ETPhotoFunModelFotoBook") ? editor->activePageBundle() : nullptr;
    showToolTip(screenPos, tr("Linke obere Ecke der Selektion: [%1 cm / %2 cm]\nGröße: [%3 cm / %4 cm]")
                               .arg(centimetres(minX), centimetres(minY), centimetres(maxX - minX),
                                    centimetres(maxY - minY)));
}

void ETGraphicsAdorner::handleMove(const QPointF& scenePos, const QPointF&, const QPoint& screenPos)
{
    // The whole way since the press, not the step since the last event.
    QPoint o(roundedHalfUp(scenePos.x() - myPressPosition.x()), roundedHalfUp(scenePos.y() - myPressPosition.y()));
    if (snapsToGrid()) {
        // Snapping replaces the mouse's offset by the total of the grid steps taken so far. While
        // that is still zero, nothing has to move.
        o = snapMoveToGrid(o);
        if (o.isNull())
            return;
    }
    myMoveOffset = o;
    // The frame below is placed by the total offset, the items by this difference. After (30, 0),
    // an offset of (50, 10) moves the items by (20, 10).
    const QPoint increment = o - myPreviousMoveOffset;

    QString extra;
    if (myPageBundle && ETConfigEditor::instance()->showPositioningAid()) {
        const QSize bundleSize = myPageBundle->size();
        const QPointF r = mySelectionRect.topLeft();
        const QPointF c(r.x() + mySelectionRect.width() / 2 + o.x(), r.y() + mySelectionRect.height() / 2 + o.y());
        // Distance between the selection's centre and the middle of the spread, without sign: a
        // spread 4200 wide and a centre at 1500 give 600, shown as 6.00 cm.
        const double ax = std::abs(truncated(bundleSize.width() * 0.5) - c.x());
        const double ay = std::abs(truncated(bundleSize.height() * 0.5) - c.y());
        extra = tr("\nZentrum der Selektion: [%1 cm / %2 cm]\nAbstand zur Buchmitte: [%3 cm / %4 cm]")
                    .arg(centimetres(c.x()), centimetres(c.y()), centimetres(ax), centimetres(ay));
    }
    showToolTip(screenPos, tr("Linke obere Ecke der Selektion: [%1 cm / %2 cm]%3")
                               .arg(centimetres(myStartCorner.x() + o.x()), centimetres(myStartCorner.y() + o.y()),
                                    extra));

    // mySelectionRect keeps its start value during the move; the frame travels by its transform
    // alone.
    setRotation(myRotationAngle, myStartCentre + QPointF(o));
    // Preview: every item moves on by the increment from where it lies now.
    for (auto it = myStartPositions.cbegin(); it != myStartPositions.cend(); ++it) {
        QGraphicsItem* item = it.key()->graphicsItem();
        if (!item)
            continue;
        QTransform transform;
        // scenePos() already contains the shift of earlier steps. The new transform replaces the
        // old one, so the rotation has to be applied again.
        const QPointF origin = item->scenePos() + QPointF(increment);
        transform.translate(origin.x(), origin.y());
        transform.rotate(it.key()->rotation());
        applyItemTransform(item, transform);
    }
    myPreviousMoveOffset = o;
}

QPoint ETGraphicsAdorner::snapMoveToGrid(const QPoint& offset)
{
    // Ten units make a millimetre, so a spacing of 5 becomes 50 units.
    const int s = ETConfigEditor::instance()->gridSpacing() * 10;
    const QPoint inc = offset - myLastRawOffset;
    // Mouse travel is collected per axis until it suffices for a grid step; without this sum, slow
    // movements in small steps would never get there.
    myUnsnappedHorizontal += inc.x();
    myUnsnappedVertical += inc.y();

    // The leading edges of the items where they lie now; the extremes start from the first item.
    bool first = true;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    for (auto it = myStartPositions.cbegin(); it != myStartPositions.cend(); ++it) {
        const QGraphicsItem* item = it.key()->graphicsItem();
        if (!item)
            continue;
        const QRectF r = item->boundingRect();
        const QPointF topLeft = item->mapToScene(r.topLeft());
        const QPointF bottomRight = item->mapToScene(r.bottomRight());
        if (first) {
            left = truncated(topLeft.x());
            top = truncated(topLeft.y());
            right = truncated(bottomRight.x());
            bottom = truncated(bottomRight.y());
            first = false;
            continue;
        }
        left = std::min(left, truncated(topLeft.x()));
        top = std::min(top, truncated(topLeft.y()));
        right = std::max(right, truncated(bottomRight.x()));
        bottom = std::max(bottom, truncated(bottomRight.y()));
    }

    // One axis: the step that puts the leading edge on the next grid line.
    auto step = [s](int increment, int* unsnapped, int low, int high, double threshold) {
        int result = 0;
        // Returns 0 and keeps the collected travel until it exceeds the threshold; a spacing of 0
        // or less never steps.
        if (s <= 0 || std::abs(*unsnapped) <= s * threshold)
            return result;
        if (increment < 0) {
            // Moving left or up, with s = 50 and 30 units collected: an edge at 120 goes to 100, a
            // step of -20. An edge already on a line, at 100, would stay, so it is sent one line
            // further, to 50.
            int t = (low / s - std::abs(*unsnapped) / s) * s;
            if (t == low)
                t = low - s;
            result = t - low;
        } else if (increment > 0) {
            // Moving right or down, the collected travel is rounded to whole cells: with s = 50,
            // 30 units give 1 and an edge at 120 goes to (1 + 2) * 50 = 150, a step of 30.
            const float quotient = static_cast<float>(*unsnapped) / static_cast<float>(s);
            int t = (truncated(quotient + 0.5) + high / s) * s;
            if (t == high)
                t = high + s;
            result = t - high;
        }
        *unsnapped = 0;
        return result;
    };
    // The threshold is half a cell horizontally and three quarters vertically.
    const int hx = step(inc.x(), &myUnsnappedHorizontal, left, right, 0.5);
    const int hy = step(inc.y(), &myUnsnappedVertical, top, bottom, 0.75);
    myLastRawOffset = offset;
    // Without a step on either axis the total stays as it was, and handleMove() then finds an
    // increment of zero.
    myMoveOffset += QPoint(hx, hy);
    return myMoveOffset;
}

// Replaces the offset by one that puts the dragged edge on a grid line. False means that no line
// is within reach of this mouse step and the caller should skip it; true with an unchanged offset
// means there is nothing to snap to.
bool ETGraphicsAdorner::snapResizeToGrid(int kind, double* offset, const QPointF& scenePos,
                                         const QPointF& lastScenePos)
{
    if (myStartPositions.isEmpty())
        return true;
    const int s = ETConfigEditor::instance()->gridSpacing() * 10;
    if (s <= 0)
        return true;
    const bool horizontal = kind == Left || kind == Right;
    const int k = truncated(*offset);
    const int moved = truncated(horizontal ? scenePos.x() - lastScenePos.x() : scenePos.y() - lastScenePos.y());
    const int l = std::abs(moved);
    int& acc = horizontal ? myResizeSnapHorizontal : myResizeSnapVertical;
    // With several areas, the edge of the first recorded one decides for the whole selection.
    const ETPhotoFunPosition& p = myStartPositions.first();
    int e = 0;
    switch (kind) {
    case Left: e = truncated(p.rotatedTopLeft().x()); break;
    case Right: e = truncated(p.rotatedBottomRight().x()); break;
    case Top: e = truncated(p.rotatedTopLeft().y()); break;
    default: e = truncated(p.rotatedBottomRight().y()); break;
    }
    // How far the edge lies past a grid line. An edge at 120 with s = 50 gives 20, so the
    // neighbouring lines are at offsets -20 and 30.
    const int r = (acc + e) % s;
    if (r != 0) {
        // Snaps once the offset is closer to a line than the length of the last mouse step. For
        // the edge at 120, offset -18 and a step of 3, 3 > 2 holds and the offset becomes -20. acc
        // keeps it, so from then on the edge counts as lying on a line.
        if (l > std::abs(r + k)) {
            acc = -r;
            *offset = -r;
        } else if (l > std::abs(k - (s - r))) {
            acc = s - r;
            *offset = s - r;
        } else {
            return false;
        }
        return true;
    }
    const int sign = *offset < 0 ? -1 : 1;
    // The edge is on a line now, so whole cells are added to the first correction. With acc = -20,
    // s = 50, offset 101 and a mouse step of 3, q is 2, the rest of 1 is within the step, and the
    // offset becomes 80: the edge at 120 goes to 200.
    const int q = k / s;
    if (l < std::abs(k - q * s))
        return false;
    *offset = acc + sign * s * std::abs(q);
    return true;
}

void ETGraphicsAdorner::handleResize(const QPointF& scenePos, const QPointF&, int handleKind,
                                     const QPoint& screenPos, const QPointF& lastScenePos)
{
    double dx = scenePos.x() - myPressPosition.x();
    double dy = scenePos.y() - myPressPosition.y();
    // Side handles snap on their own axis; corner handles follow the mouse freely.
    if (snapsToGrid()) {
        if ((handleKind == Left || handleKind == Right) && !snapResizeToGrid(handleKind, &dx, scenePos, lastScenePos))
            return;
        if ((handleKind == Top || handleKind == Bottom) && !snapResizeToGrid(handleKind, &dy, scenePos, lastScenePos))
            return;
    }
    const double x0 = myStartSelectionRect.x();
    const double y0 = myStartSelectionRect.y();
    const double w0 = myStartSelectionRect.width();
    const double h0 = myStartSelectionRect.height();
    // The changes below are fractions of the start size, so an empty selection would divide by
    // zero.
    if (w0 <= 0 || h0 <= 0)
        return;
    const double a = myRotationAngle * Pi / 180.0;
    // For an unturned selection these are dx / w0 and dy / h0: 50 to the right on a width of 200
    // gives 0.25.
    double sx = dx * std::cos(a) / w0 + dy * std::sin(a) / h0;
    double sy = dy * std::cos(a) / h0 - dx * std::sin(a) / w0;

    // Corner handles keep the aspect ratio with the smaller signed change.
    const double m = sy > sx ? sx : sy;
    if (handleKind == TopLeft || handleKind == BottomRight) {
        sx = m;
        sy = m;
    } else if (handleKind == TopRight || handleKind == BottomLeft) {
        // At these corners, outward means opposite signs on the two axes. Dragging the top right
        // one with sx = 0.1 and sy = -0.2 sets sx to 0.2; the switch below turns it into -0.2, so
        // both sides grow by 20 per cent.
        if (sx == m)
            sy = -sx;
        else
            sx = -sy;
    }

    QPointF fixed;
    // The fixed point is the opposite corner or side, and the signs are turned so that a positive
    // value shrinks. The right handle pulled by 50 on a width of 200 gets sx = -0.25 and a width
    // of 250. For side handles the unused coordinate may be 0, because its change is 0 too.
    switch (handleKind) {
    case TopLeft: fixed = QPointF(x0 + w0, y0 + h0); break;
    case TopRight: fixed = QPointF(x0, y0 + h0); sx = -sx; break;
    case BottomLeft: fixed = QPointF(x0 + w0, y0); sy = -sy; break;
    case BottomRight: fixed = QPointF(x0, y0); sx = -sx; sy = -sy; break;
    case Top: fixed = QPointF(0, y0 + h0); sx = 0; break;
    case Bottom: fixed = QPointF(0, y0); sx = 0; sy = -sy; break;
    case Left: fixed = QPointF(x0 + w0, 0); sy = 0; break;
    case Right: fixed = QPointF(x0, 0); sx = -sx; sy = 0; break;
    default: return;
    }

    const QRectF resized = scaledAbout(myStartSelectionRect, fixed, sx, sy);
    // A refused step leaves frame and areas at the last accepted size.
    if (resized.width() < MinimumSide || resized.height() < MinimumSide)
        return;

    prepareGeometryChange();
    mySelectionRect = resized;
    myBoundingRect = boundingRectOf(resized);
    // The rectangle was scaled as if unturned. Turning its new centre about the start centre
    // brings it to the place where the turned frame belongs.
    const QPointF centre = ETMath::rotate(myBoundingRect.center(), myRotationAngle, myStartBoundingRect.center());
    showToolTip(screenPos, tr("[Größe: %1 cm x %2 cm]").arg(centimetres(resized.width()), centimetres(resized.height())));
    updateHandles();
    updateMoveRects();
    setRotation(myRotationAngle, centre);
    update();

    if (myStartPositions.isEmpty())
        return;
    const QList<ETPhotoFunPosition> positions = resizedPositions(fixed, sx, sy);
    // Keys and positions come from the same map in the same order, so each position meets its
    // area.
    ETCanvasEditorAccess::instance()->setAreaPositions(ETPhotoFunAreaList(myStartPositions.keys()), positions);
}

QList<ETPhotoFunPosition> ETGraphicsAdorner::resizedPositions(const QPointF& fixed, double sx, double sy) const
{
    QList<ETPhotoFunPosition> result;
    // One area is scaled in its own unturned coordinates, which keeps it a true rectangle at any
    // rotation.
    if (myStartPositions.size() == 1) {
        ETPhotoFunPosition position = myStartPositions.first();
        const QRectF r0(position.rect());
        QRect r = roundedRect(scaledAbout(r0, fixed, sx, sy));
        keepMinimumSize(&r);
        // Re-centred so that the side opposite the handle stays in place on the screen.
        const QPointF c0 = r0.center();
        // Turns the shift of the centre by the rotation, since the scaling above worked out the
        // shift without it. At 0 degrees the centre stays where the scaling put it.
        const QPointF v = ETMath::rotate(c0 - QPointF(r.center()), myRotationAngle, QPointF(0, 0));
        const QPointF c = c0 - v;
        r.moveCenter(QPoint(roundedHalfUp(c.x()), roundedHalfUp(c.y())));
        position.setRect(r);
        result.append(position);
        return result;
    }
    for (const ETPhotoFunPosition& start : myStartPositions) {
        ETPhotoFunPosition position = start;
        const QRect r = start.rect();
        const int rho = start.rotation();
        const QPoint centre = r.center();
        // Several areas are scaled along the page's axes, so each corner is first brought to where
        // it appears on the page.
        auto turnedScaled = [&](const QPoint& corner) {
            return scaledAbout(QPointF(ETMath::rotate(corner, rho, centre)), fixed, sx, sy);
        };
        const QPointF tl = turnedScaled(QPoint(r.left(), r.top()));
        // Adds the width to left() because QRect::right() is one less than that sum.
        const QPointF tr = turnedScaled(QPoint(r.left() + r.width(), r.top()));
        const QPointF br = turnedScaled(QPoint(r.left() + r.width(), r.top() + r.height()));
        const QPointF bl = turnedScaled(QPoint(r.left(), r.top() + r.height()));
        // The middle of the scaled area, about which its corners are turned back to give an
        // unturned rectangle again.
        const QPointF c = (tl + br) / 2;
        const QPointF tlBack = ETMath::rotate(tl, -rho, c);
        const QPointF trBack = ETMath::rotate(tr, -rho, c);
        const QPointF brBack = ETMath::rotate(br, -rho, c);
        const QPointF blBack = ETMath::rotate(bl, -rho, c);
        // Unequal scaling makes a slanted shape out of a turned rectangle, so its two diagonals
        // give different rectangles and one must be chosen. For an unturned area both agree.
        const QRectF back = sx > sy ? QRectF(tlBack, brBack)
                                    : QRectF(QPointF(blBack.x(), trBack.y()), QPointF(trBack.x(), blBack.y()));
        QRect rect = roundedRect(back);
        keepMinimumSize(&rect);
        position.setRect(rect);
        result.append(position);
    }
    return result;
}

// Used for both the preview and the final result, so an area ends where the preview showed it. It
// starts from the recorded position, and the angle is cut to whole degrees.
ETPhotoFunPosition ETGraphicsAdorner::rotatedStartPosition(const ETPhotoFunPosition& start) const
{
    ETPhotoFunPosition pivot = start.toFirstBuddyCoordinates();
    // A rectangle of one by one has its integer centre at its top left corner, so the pivot is
    // exactly the rounded rotation centre.
    pivot.setRect(QRect(QPoint(roundedHalfUp(myRotationCentre.x()), roundedHalfUp(myRotationCentre.y())), QSize(1, 1)));
    ETPhotoFunPosition turned = start;
    turned.rotate(pivot, truncated(myRotationDelta));
    return turned;
}

void ETGraphicsAdorner::handleRotate(const QPointF& scenePos, const QPointF&, double snapAngle,
                                     const QPoint& screenPos)
{
    // The difference can jump by a full turn when the mouse crosses the top: from 350 to 10 it is
    // -340, which is the same turn as 20.
    double delta = bearing(scenePos, mySelectionRect) - bearing(myPressPosition, mySelectionRect);
    // Snapping rounds down to a multiple: with 15, a turn of 40 becomes 30 and one of -5 becomes
    // -15. A snap angle of 0 turns freely.
    if (snapAngle != 0)
        delta = snapAngle * std::floor(delta / snapAngle);
    myRotationDelta = delta;
    setRotation(myStartAngle + delta, myRotationCentre);
    const double angle = myRotationAngle;
    // Negative angles are shown as their positive counterpart, -30 as 330.
    const double shown = angle < 0 ? 360 - std::abs(truncated(angle)) : angle;
    showToolTip(screenPos, tr("[Drehung: %1°]").arg(shown, 0, 'g', -1));

    for (auto it = myStartPositions.cbegin(); it != myStartPositions.cend(); ++it) {
        ETPhotoFunArea* area = it.key();
        QGraphicsItem* item = area->graphicsItem();
        if (!item)
            continue;
        const ETPhotoFunPosition turned = rotatedStartPosition(it.value());
        const QPoint centre = turned.rect().center();
        QTransform transform;
        transform.translate(centre.x(), centre.y());
        transform.rotate(turned.rotation());
        // The items of texts and calendars are shifted back by half their size, so that they too
        // turn about their middle. The shift comes last in the code and thus applies in the item's
        // own turned coordinates.
        if (area->isAreaType(TEXTAREA | CALENDARIUMAREA)) {
            const ETPhotoFunPosition now = area->position();
            transform.translate(-(now.width() / 2), -(now.height() / 2));
        }
        applyItemTransform(item, transform);
    }
}

void ETGraphicsAdorner::endInteraction()
{
    ETLogger::instance()->log(QStringLiteral("GA: S=%1").arg(myMode));
    ETCanvasEditorAccess* editor = ETCanvasEditorAccess::instance();
    const ETPhotoFunAreaList areas(myStartPositions.keys());
    // The model still holds the start positions after moving or turning, so the result is handed
    // over here. Resizing has already sent its positions and needs nothing more.
    if (myMode == Move) {
        QList<QPoint> centres;
        // A copy on purpose: translate() must not change the recorded start position.
        for (ETPhotoFunPosition position : std::as_const(myStartPositions)) {
            position.translate(myMoveOffset);
            centres.append(position.center());
        }
        editor->setAreaCenters(areas, centres);
    } else if (myMode == Rotate) {
        QList<QPoint> centres;
        QList<int> rotations;
        for (const ETPhotoFunPosition& start : std::as_const(myStartPositions)) {
            const ETPhotoFunPosition turned = rotatedStartPosition(start);
            centres.append(turned.center());
            rotations.append(turned.rotation());
        }
        editor->setAreaCentersAndRotations(areas, centres, rotations);
    }
    // Follows the last change of the gesture, so that this change still belongs to the same entry
    // of the history.
    editor->endGesture();
    // Set before the edge checks, so changes they cause are followed again.
    myMode = Idle;
    for (ETPhotoFunArea* area : std::as_const(myAreas))
        editor->checkAreaNearEdge(area);
    // The frame follows the changed model; the items, repositioned by the
    // model's notifications, replace the preview.
    followScene();
}

void ETGraphicsAdorner::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    // A usual wheel notch reports 120, which gives 0.05; two notches at once give 0.1. The sign
    // just picks the direction, so the amount is passed without it.
    const double amount = std::abs(event->delta() / 120.0 * 0.05);
    ETCanvasEditorAccess* editor = ETCanvasEditorAccess::instance();
    if (event->delta() < 0)
        editor->zoomOut(myAreas, amount);
    else
        editor->zoomIn(myAreas, amount);
    // Accepting keeps the scene from passing the event on to items below.
    event->accept();
}
