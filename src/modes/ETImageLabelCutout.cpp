/*
 * Shows a picture fitted into the widget and lets the user draw, resize and move a cutout on it.
 * m_cutout is kept in widget coordinates and may be drawn backwards or reach beyond the picture;
 * imageCutout() turns it into pixels of the picture. Moving the mouse without a button picks what
 * a drag will do, and moving it with the left button does it. Resizing, moving and resetting go
 * through setCutout(), which reports and repaints, while a drawing in progress writes the
 * rectangle itself without that signal. resetCutout() makes the widget ready for a new drawing.
 */
#include "ETImageLabelCutout.h"

#include <algorithm>
#include <cstdlib>

#include "ETAppearanceConfig.h"
#include "ETImageListModel.h"
#include "ETMouseCursorManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace {

// The point less 4.5, the fraction dropped toward zero: the handle's
// 11 x 11 square around a corner or an edge's middle.
QRect cutoutHandleRect(const QPoint& at)
{
    // For x = 100, 95.5 becomes 95 and the square covers 95 to 105, centred on 100. Below 4.5 the
    // dropped fraction rounds upward: x = 2 gives -2.5, then -2, and the centre lies at 3.
    const int left = int(at.x() - 4.5);
    const int top = int(at.y() - 4.5);
    return QRect(QPoint(left, top), QPoint(left + 10, top + 10));
}

} // namespace

ETImageLabelCutout::ETImageLabelCutout(QWidget* parent, const QSize& size, int tag, bool drawingMode)
    : QWidget(parent)
    , m_tag(tag)
    , m_drawingMode(drawingMode)
    , m_inBookMarker(ETImageListModel::inFotoBookIcon())
{
    if (drawingMode) {
        setMinimumSize(size);
    } else {
        setFixedSize(size);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // Without tracking, move events arrive only while a button is held, and the hover part of
    // mouseMoveEvent() that chooses cursor and drag mode would not run.
    setAttribute(Qt::WA_MouseTracking);
    ETAppearanceConfig::instance()->applyBackground(this, 2);
}

ETImageLabelCutout::~ETImageLabelCutout()
{
    restoreOverrideCursors();
}

QSize ETImageLabelCutout::scaledImageSize() const
{
    if (m_image.isNull())
        return QSize(-1, -1);
    // A 3000 x 2000 picture in a 600 x 600 widget gives 600 x 400; imageRect() then centres that
    // at (0, 100).
    return m_image.size().scaled(size(), Qt::KeepAspectRatio);
}

QRect ETImageLabelCutout::imageRect() const
{
    if (m_image.isNull())
        return QRect();
    const QSize scaled = scaledImageSize();
    return QRect(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
}

QRect ETImageLabelCutout::imageCutout() const
{
    const QSize scaled = scaledImageSize();
    if (m_image.isNull() || scaled.width() <= 0 || m_cutout.isNull())
        return QRect();
    // One factor serves both directions because the scaling kept the ratio. With 3000 pixels shown
    // on 600 it is 5: a cut at (60, 140) of 200 x 100, with the picture starting at (0, 100),
    // becomes (300, 200) and 1000 x 500.
    const double factor = double(m_image.width()) / scaled.width();
    const QRect shown = imageRect();
    // The rectangle may have been drawn up or to the left, or reach into the
    // bars beside the picture: the picture's part is what it covers of it.
    // Both corners are pixels of the cut, whichever way it was drawn.
    const QPoint a = m_cutout.topLeft();
    const QPoint b = m_cutout.bottomRight();
    const QRect cut = QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                            QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())))
                          .intersected(shown);
    if (cut.isEmpty())
        return QRect();
    return QRect(qRound((cut.left() - shown.left()) * factor), qRound((cut.top() - shown.top()) * factor),
                 qRound(cut.width() * factor), qRound(cut.height() * factor));
}

void ETImageLabelCutout::setCutout(const QRect& rect)
{
    if (rect == m_cutout)
        return;
    m_cutout = rect;
    emit cutoutChanged(imageCutout(), m_image.size());
    update();
}

// The state is cleared before setCutout() so that receivers of cutoutChanged already meet a widget
// ready for drawing. The update() at the end is needed because setCutout() returns early when the
// cutout was null already, although the overlay flag may have changed.
void ETImageLabelCutout::resetCutout()
{
    m_mayDraw = true;
    m_overlayHidden = true;
    m_drawStart = QPoint(0, 0);
    setCutout(QRect());
    update();
}

void ETImageLabelCutout::setImage(const QImage& newImage, bool bShowFotoBookSymbol)
{
    m_image = newImage;
    m_inBook = bShowFotoBookSymbol;
    // Setting the full picture first makes the reset that follows a real change. So for a non-null
    // picture cutoutChanged is emitted with the new size even if there was no cutout before.
    setCutout(imageRect());
    resetCutout();
    update();
}

void ETImageLabelCutout::setImage(const QImage& newImage)
{
    setImage(newImage, false);
}

void ETImageLabelCutout::setInBook(bool bShowFotoBookSymbol)
{
    m_inBook = bShowFotoBookSymbol;
    update();
}

void ETImageLabelCutout::setAspectRatioMode(int mode)
{
    m_aspectMode = mode;
    if (mode != Aspect3by2 && mode != Aspect4by3) {
        setCutout(QRect());
        resetCutout();
        return;
    }
    // The ratio long : short as whole numbers, so that dropping the fraction
    // is exact.
    const int ratioLong = mode == Aspect3by2 ? 3 : 4;
    const int ratioShort = mode == Aspect3by2 ? 2 : 3;
    const QSize scaled = scaledImageSize();
    const bool portrait = scaled.height() > scaled.width();
    const int longSide = qMax(scaled.width(), scaled.height());
    const int shortSide = qMin(scaled.width(), scaled.height());
    int cutLong = longSide;
    int cutShort = shortSide;
    // Compares the ratios crosswise, without division. Shown at 600 x 400 with 4:3, 1800 > 1600,
    // so the long side shrinks to 400 * 4 / 3 = 533 and the left margin is 33. With 3:2, 1200
    // equals 1200 and the whole picture is kept.
    if (longSide * ratioShort > ratioLong * shortSide)
        cutLong = shortSide * ratioLong / ratioShort;
    else
        cutShort = longSide * ratioShort / ratioLong;
    const QSize cut = portrait ? QSize(cutShort, cutLong) : QSize(cutLong, cutShort);
    const QRect shown = imageRect();
    const QPoint topLeft =
        shown.topLeft() + QPoint((scaled.width() - cut.width()) / 2, (scaled.height() - cut.height()) / 2);
    setCutout(QRect(topLeft, cut));
}

QList<ETImageLabelCutout::Handle> ETImageLabelCutout::handles() const
{
    QList<Handle> list;
    if (m_cutout.isNull())
        return list;
    const QRect& r = m_cutout;
    const QPoint middle = r.center();
    // The kinds are single bits, which lets resizeCutout() test with one mask whether a handle
    // moves a given edge. With the ratio locked the corners drop out, leaving 2, 8, 16 and 64, the
    // kinds for which resizeCutout() works out a following side.
    const struct
    {
        int kind;
        QPoint at;
        bool corner;
    } places[] = {
        {1, r.topLeft(), true},
        {2, QPoint(middle.x(), r.top()), false},
        {4, r.topRight(), true},
        {8, QPoint(r.left(), middle.y()), false},
        {16, QPoint(r.right(), middle.y()), false},
        {32, r.bottomLeft(), true},
        {64, QPoint(middle.x(), r.bottom()), false},
        {128, r.bottomRight(), true},
    };
    for (const auto& place : places) {
        if (aspectLocked && place.corner)
            continue;
        list.append(Handle{place.kind, cutoutHandleRect(place.at)});
    }
    return list;
}

ETImageLabelCutout::Handle ETImageLabelCutout::handleAt(const QPoint& point) const
{
    const QList<Handle> all = handles();
    // The first match wins. This matters on small cutouts: at 21 pixels width, from 100 to 120,
    // the top left square ends at 105 where the top middle one begins, and the corner gets that
    // column.
    for (const Handle& handle : all)
        if (handle.rect.contains(point))
            return handle;
    return Handle();
}

void ETImageLabelCutout::resizeCutout(const QPoint& point, int kind)
{
    const QRect shown = imageRect();
    int left = m_cutout.left();
    int top = m_cutout.top();
    int right = m_cutout.right();
    int bottom = m_cutout.bottom();
    if (kind & (1 | 8 | 32))
        left = qMin(qMax(shown.left(), point.x()), right);
    if (kind & (4 | 16 | 128))
        right = qMax(left, qMin(point.x(), shown.right()));
    if (kind & (1 | 2 | 4))
        top = qMin(qMax(shown.top(), point.y()), bottom);
    if (kind & (32 | 64 | 128))
        bottom = qMax(top, qMin(point.y(), shown.bottom()));

    if (aspectLocked) {
        // short / long of the ratio; the side the user does not drag follows
        // the dragged one and may reach beyond the picture.
        const int ratioShort = m_aspectMode == Aspect3by2 ? 2 : 3;
        const int ratioLong = m_aspectMode == Aspect3by2 ? 3 : 4;
        // The longer side stays the longer one. At 3:2 a width dragged to 300 over a height of 150
        // gives a height of 200; a width of 150 against a height of 200 gives 225. Equal sides
        // count as upright.
        if (kind == 8 || kind == 16) {
            const int w = right - left + 1;
            const int h = bottom - top + 1;
            const int newHeight = w > h ? w * ratioShort / ratioLong : w * ratioLong / ratioShort;
            bottom = top + newHeight - 1;
        } else if (kind == 2 || kind == 64) {
            const int h = bottom - top + 1;
            const int w = right - left + 1;
            const int newWidth = w > h ? h * ratioLong / ratioShort : h * ratioShort / ratioLong;
            right = left + newWidth - 1;
        }
    }

    // Below 21 pixels in either direction the step is dropped as a whole and the cutout stays as
    // it was.
    if (right - left + 1 < 21 || bottom - top + 1 < 21)
        return;
    setCutout(QRect(QPoint(left, top), QPoint(right, bottom)));
}

QRect ETImageLabelCutout::lockedDrawing(const QPoint& point)
{
    const QRect shown = imageRect();
    if (shown.isEmpty())
        return QRect(m_drawStart, point);
    // A drawing begun beside the picture begins at its edge, so that the
    // whole rectangle can lie on the picture and keep its ratio there.
    m_drawStart = QPoint(std::clamp(m_drawStart.x(), shown.left(), shown.right()),
                         std::clamp(m_drawStart.y(), shown.top(), shown.bottom()));
    const QPoint start = m_drawStart;
    const int dx = point.x() - start.x();
    const int dy = point.y() - start.y();
    const int stepX = dx < 0 ? -1 : 1;
    const int stepY = dy < 0 ? -1 : 1;
    // The room from the start to the picture's edges the way the mouse goes.
    const int roomX = stepX > 0 ? shown.right() - start.x() + 1 : start.x() - shown.left() + 1;
    const int roomY = stepY > 0 ? shown.bottom() - start.y() + 1 : start.y() - shown.top() + 1;
    const int ratioShort = m_aspectMode == Aspect3by2 ? 2 : 3;
    const int ratioLong = m_aspectMode == Aspect3by2 ? 3 : 4;
    // Upright when the mouse went further down or up than across; the side
    // it went further along follows it, the other one the ratio.
    int width = 0;
    int height = 0;
    if (std::abs(dx) >= std::abs(dy)) {
        // Both end pixels count, hence the + 1. At 3:2, 150 pixels across and 30 down give 151 x
        // 100; if only 60 rows are left, the height becomes 60 and the width 90.
        width = std::min(std::abs(dx) + 1, roomX);
        height = width * ratioShort / ratioLong;
        if (height > roomY) {
            height = roomY;
            width = height * ratioLong / ratioShort;
        }
    } else {
        height = std::min(std::abs(dy) + 1, roomY);
        width = height * ratioShort / ratioLong;
        if (width > roomX) {
            width = roomX;
            height = width * ratioLong / ratioShort;
        }
    }
    // A width of 1 yields a height of 0 by integer division; at least one pixel keeps the corner
    // below from landing on the wrong side of the start.
    width = std::max(width, 1);
    height = std::max(height, 1);
    return QRect(start, QPoint(start.x() + stepX * (width - 1), start.y() + stepY * (height - 1)));
}

void ETImageLabelCutout::moveCutout(const QPoint& point, const QPoint& pressPoint)
{
    const QRect shown = imageRect();
    // Starts from the rectangle at the press, not the current one, so offsets do not add up and
    // the cutout follows the mouse back after being stopped at a border.
    QRect moved = m_pressCutout.translated(point - pressPoint);
    // moveLeft() and its siblings shift without resizing. A cutout larger than the picture,
    // possible after a locked resize, ends up aligned to the right or bottom, the checks made
    // last.
    if (moved.left() < shown.left())
        moved.moveLeft(shown.left());
    if (moved.top() < shown.top())
        moved.moveTop(shown.top());
    if (moved.right() > shown.right())
        moved.moveRight(shown.right());
    if (moved.bottom() > shown.bottom())
        moved.moveBottom(shown.bottom());
    setCutout(moved);
}

void ETImageLabelCutout::setOverrideCursor(const QCursor& cursor)
{
    // Taken off first, so that this widget has at most one cursor on the application's stack
    // however many moves are reported.
    restoreOverrideCursors();
    QApplication::setOverrideCursor(cursor);
    ++m_overrideCursors;
}

void ETImageLabelCutout::restoreOverrideCursors()
{
    for (; m_overrideCursors > 0; --m_overrideCursors)
        QApplication::restoreOverrideCursor();
}

void ETImageLabelCutout::mousePressEvent(QMouseEvent* event)
{
    m_pressPoint = event->position().toPoint();
    m_pressCutout = m_cutout;
}

void ETImageLabelCutout::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->buttons() == Qt::NoButton) {
        m_armedHandle = handleAt(at);
        if (handlesEnabled && m_armedHandle.kind != 0) {
            m_dragMode = 1;
            setOverrideCursor(ETMouseCursorManager::instance()->cursorForHandleCode(m_armedHandle.kind, 0.0));
        } else if (m_cutout.contains(at)) {
            m_dragMode = 2;
            setOverrideCursor(QCursor(Qt::PointingHandCursor));
        } else {
            m_dragMode = 0;
            restoreOverrideCursors();
        }
        return;
    }
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (m_drawingMode && m_mayDraw) {
        m_overlayHidden = false;
        // (0, 0) stands for "not started". The drawing starts where the
        // button went down, not where the first move is reported some pixels
        // on; a drawing from the corner pixel starts at the next move.
        if (m_drawStart == QPoint(0, 0))
            m_drawStart = m_pressPoint != QPoint(0, 0) ? m_pressPoint : at;
        m_cutout = aspectLocked ? lockedDrawing(at) : QRect(m_drawStart, at);
        update();
        return;
    }
    if (m_dragMode == 1 && m_armedHandle.kind != 0)
        resizeCutout(at, m_armedHandle.kind);
    else if (m_dragMode == 2)
        moveCutout(at, m_pressPoint);
}

void ETImageLabelCutout::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    // Only a drawing that began ends the drawing: a plain click leaves the
    // picture ready to be drawn on.
    if (m_drawingMode && m_drawStart != QPoint(0, 0))
        m_mayDraw = false;
}

void ETImageLabelCutout::keyPressEvent(QKeyEvent* event)
{
    // Without a begun drawing the key goes to the base class, which leaves it unhandled for the
    // parent, such as a dialog that closes on Escape.
    if (event->key() == Qt::Key_Escape && (m_drawStart.x() > 0 || m_drawStart.y() > 0)) {
        resetCutout();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ETImageLabelCutout::leaveEvent(QEvent* event)
{
    // The resize and move cursors belong to this widget only.
    restoreOverrideCursors();
    m_dragMode = 0;
    QWidget::leaveEvent(event);
}

void ETImageLabelCutout::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::gray);
    if (m_image.isNull())
        return;
    const QRect shown = imageRect();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(shown, m_image);
    // The marker's last column lies 11 pixels left of the picture's: with the right edge at 599
    // and a marker 32 wide, it covers 557 to 588.
    if (m_drawingMode && m_inBook && !m_inBookMarker.isNull())
        painter.drawImage(QPoint(shown.right() - 11 - m_inBookMarker.width() + 1, shown.top() + 10), m_inBookMarker);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    if (m_overlayHidden)
        return;
    const QRect cut = m_cutout.normalized();
    if (!m_drawingMode) {
        // Four strips paint over what lies outside the cut; the two beside it take only the cut's
        // height, so they do not overlap the ones above and below.
        painter.fillRect(QRect(0, 0, width(), cut.top()), Qt::gray);
        painter.fillRect(QRect(0, cut.bottom() + 1, width(), height() - cut.bottom() - 1), Qt::gray);
        painter.fillRect(QRect(0, cut.top(), cut.left(), cut.height()), Qt::gray);
        painter.fillRect(QRect(cut.right() + 1, cut.top(), width() - cut.right() - 1, cut.height()), Qt::gray);
    }
    const QColor colour = ETAppearanceConfig::instance()->color(8);
    QPen dashed(colour, 2.0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(dashed);
    painter.drawRect(cut);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const QList<Handle> all = handles();
    for (const Handle& handle : all) {
        const QPoint c = handle.rect.center();
        painter.drawEllipse(QRect(c.x() - 2, c.y() - 2, 5, 5));
    }
}
