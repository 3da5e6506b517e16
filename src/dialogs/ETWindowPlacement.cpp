#include "ETWindowPlacement.h"

#include "ETPlatformIndependent.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// Room for a frame not known yet: a title bar of the usual window managers
// with its border above, a border and a resize handle below.
constexpr QMargins EstimatedFrame(6, 36, 6, 10);
// A frame with less above the window has no title bar (no window manager,
// or the thin border of a platform without one): it tells nothing.
constexpr int LeastTitleBar = 10;

// The frame the window manager has put around the window; null while none.
QMargins knownFrame(const QWidget* window)
{
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

} // namespace

ETWindowPlacement::ETWindowPlacement(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("windowPlacement"));
    window->installEventFilter(this);
}

void ETWindowPlacement::keepOnScreen(QWidget* window)
{
    if (window && !window->findChild<ETWindowPlacement*>(QStringLiteral("windowPlacement"), Qt::FindDirectChildrenOnly))
        new ETWindowPlacement(window);
}

QRect ETWindowPlacement::availableArea(const QWidget* window)
{
    const QScreen* shown = window ? window->screen() : nullptr;
    if (!shown)
        shown = QGuiApplication::primaryScreen();
    const QPoint origin = shown ? shown->availableGeometry().topLeft() : QPoint();
    return QRect(origin,
                 QSize(ETPlatformIndependent::narrowestScreenWidth(), ETPlatformIndependent::minimumScreenHeight()));
}

QMargins ETWindowPlacement::frameMargins(const QWidget* window)
{
    if (window && window->isVisible()) {
        const QMargins own = knownFrame(window);
        if (own.top() >= LeastTitleBar)
            return own;
    }
    // The window manager frames the program's windows alike.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* other : windows) {
        if (other == window || !other->isVisible() || other->isFullScreen() || other->windowType() == Qt::Popup
            || other->windowType() == Qt::ToolTip)
            continue;
        const QMargins frame = knownFrame(other);
        if (frame.top() >= LeastTitleBar)
            return frame;
    }
    return EstimatedFrame;
}

QSize ETWindowPlacement::room(const QWidget* window)
{
    const QRect area = availableArea(window);
    const QMargins frame = frameMargins(window);
    return QSize(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
}

void ETWindowPlacement::placeInside(QWidget* window)
{
    if (!window)
        return;
    // The size its layout gives it, which a window just shown has not taken
    // yet.
    QCoreApplication::sendPostedEvents(window, QEvent::LayoutRequest);
    if (window->layout())
        window->layout()->activate();
    const QRect area = availableArea(window);
    const QMargins frame = frameMargins(window);
    const QSize fits = room(window);
    // Larger than the screen: as small as its layout allows.
    if (window->width() > fits.width() || window->height() > fits.height())
        window->resize(std::max(std::min(window->width(), fits.width()), window->minimumSizeHint().width()),
                       std::max(std::min(window->height(), fits.height()), window->minimumSizeHint().height()));
    // Then its frame moved in as far as needed, the title bar first.
    const QRect inner = window->geometry();
    const QSize outer = inner.size().grownBy(frame);
    const QPoint at = inner.topLeft() - QPoint(frame.left(), frame.top());
    int x = std::min(at.x(), area.right() + 1 - outer.width());
    int y = std::min(at.y(), area.bottom() + 1 - outer.height());
    x = std::max(x, area.left());
    y = std::max(y, area.top());
    // The window itself is placed, not its frame: the window manager keeps
    // such a place given by the program and draws its frame around it,
    // where a frame position meant for it may be taken as the window's.
    const QRect placed(QPoint(x + frame.left(), y + frame.top()), inner.size());
    if (placed != inner || !window->testAttribute(Qt::WA_Moved))
        window->setGeometry(placed);
}

bool ETWindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || m_placing)
        return QObject::eventFilter(watched, event);
    bool place = false;
    switch (event->type()) {
    case QEvent::Show:
        m_framePlaced = false;
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // The window manager's frame became known: placed once more with it.
        if (!m_framePlaced && m_window->isVisible() && knownFrame(m_window).top() >= LeastTitleBar) {
            m_framePlaced = true;
            place = true;
        }
        break;
    default:
        break;
    }
    if (place) {
        m_placing = true;
        placeInside(m_window);
        m_placing = false;
    }
    return QObject::eventFilter(watched, event);
}
