// Finding a test's widgets the way a user does (by the text they show),
// clicking an item of a view where a user sees it, dropping onto widgets
// what a user drags in from another program, and where a window lies with
// a window manager's frame.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QList>
#include <QMargins>
#include <QMimeData>
#include <QPoint>
#include <QRect>
#include <QScrollBar>
#include <QString>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace ZelkTest {

// The widget's child button (of the class) showing the text; null when
// there is none.
template <class Button = QAbstractButton>
Button* buttonWithText(const QWidget* parent, const QString& text)
{
    const QList<Button*> buttons = parent->findChildren<Button*>();
    for (Button* button : buttons) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The data dragged in from outside (the file manager) onto the widget at
// the point, copying with the left button: the drag enters, moves there and
// is dropped, as the window system reports a user's drop; nothing more runs
// (the work a drop hands on to the event loop waits). Whether the widget
// took it: it accepted both the entering drag and the drop.
inline bool deliverDrop(QWidget* widget, const QPoint& at, const QMimeData* data)
{
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

// The drop of deliverDrop, then the event loop's next turn, in which the
// work the drop handed on runs (as it does after a user's drop).
inline bool dropOnto(QWidget* widget, const QPoint& at, const QMimeData* data)
{
    const bool taken = deliverDrop(widget, at, data);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    return taken;
}

// A point of the view's viewport that lies on the item and that a user
// sees: the item is scrolled into view (sideways too, when its rectangle
// begins beyond the visible width), and the point is the middle of the part
// of its rectangle inside the viewport. A folder deep in a tree lies one
// indentation further right for every level of its path: the middle of its
// whole rectangle may lie outside the tree's visible area. A point outside
// the viewport (-1, -1) when no part of the item can be seen.
inline QPoint visiblePointOf(QAbstractItemView* view, const QModelIndex& index)
{
    view->scrollTo(index);
    const QRect area = view->viewport()->rect();
    QRect rect = view->visualRect(index);
    if (rect.intersected(area).width() < 8) {
        QScrollBar* sideways = view->horizontalScrollBar();
        sideways->setValue(sideways->value() + rect.left() - area.left());
        rect = view->visualRect(index);
    }
    const QRect visible = rect.intersected(area);
    return visible.isEmpty() ? QPoint(-1, -1) : visible.center();
}

// Clicks the item where a user sees it (visiblePointOf); false when no part
// of it can be seen.
inline bool clickItem(QAbstractItemView* view, const QModelIndex& index,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPoint at = visiblePointOf(view, index);
    if (!view->viewport()->rect().contains(at))
        return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, at);
    return true;
}

// A window manager's frame: the window's own once a window manager framed
// it with a title bar, else one as the usual ones draw it, a title bar
// above the window, a border and a handle below it. Without a window
// manager (the offscreen platform draws a thin border) a window must leave
// this room.
inline QMargins usualWindowFrame(const QWidget* window)
{
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    const QMargins own(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                       outer.bottom() - inner.bottom());
    if (own.top() >= 10)
        return own;
    return QMargins(std::max(own.left(), 1), 24, std::max(own.right(), 1), std::max(own.bottom(), 6));
}

// The screen area that the top-level window takes with such a frame
// around it.
inline QRect withWindowFrame(const QWidget* window)
{
    return window->geometry().marginsAdded(usualWindowFrame(window));
}

} // namespace ZelkTest
