// Finding a test's widgets the way a user does (by the text they show), and
// dropping onto them what a user drags in from another program.
#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QPoint>
#include <QString>
#include <QWidget>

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
// is dropped, as the window system reports a user's drop. Whether the
// widget took it: it accepted both the entering drag and the drop.
inline bool dropOnto(QWidget* widget, const QPoint& at, const QMimeData* data)
{
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

} // namespace ZelkTest
