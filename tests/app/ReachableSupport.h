// Whether a user can reach everything a window shows: every control lies
// inside the window and is not cut off by its parents (but in a scrolled
// area, whose content the user scrolls to), no tool bar hides a tool behind
// its "»", and no wrapped text that the window lays out is cut off; the
// window itself keeps to the screen. For the tests of small screens and of
// windows that are not maximised.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRect>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QToolBar>
#include <QWidget>
#include <QWidgetAction>

namespace Reachable {

// Whether the widget is one a user works with.
inline bool isControl(QWidget* widget)
{
    // Parts of other controls: a spin box's or a combo box's line, a tab
    // bar's scroll buttons, a scroll area's bars, a tool bar's "»".
    QWidget* parent = widget->parentWidget();
    if (qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent) || qobject_cast<QTabBar*>(parent)
        || qobject_cast<QScrollBar*>(widget) || widget->objectName() == QLatin1String("qt_toolbar_ext_button"))
        return false;
    return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)
        || qobject_cast<QComboBox*>(widget) || qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSlider*>(widget)
        || qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QTabBar*>(widget);
}

// Whether the whole widget shows in its window: inside each of its parents,
// up to a scrolled area. Parked widgets (a dock's or a start page's tab not
// shown, laid away outside its parent at negative places) count as shown:
// they are not where a user looks.
inline bool showsWhole(QWidget* widget, QWidget* window)
{
    QRect area = widget->rect();
    for (QWidget* at = widget; at != window; at = at->parentWidget()) {
        QWidget* parent = at->parentWidget();
        if (!parent)
            return false;
        area.translate(at->pos());
        auto* scrolled = qobject_cast<QAbstractScrollArea*>(parent->parentWidget());
        if (scrolled && scrolled->viewport() == parent)
            return true;
        if (!parent->rect().intersects(at->geometry()) && (at != widget || at->x() < 0 || at->y() < 0))
            return true;
        if (!parent->rect().contains(area))
            return false;
    }
    return true;
}

// The widget for a message: its class, name, text and place in its window.
inline QString describe(QWidget* widget)
{
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        text = button->text();
    else if (auto* label = qobject_cast<QLabel*>(widget))
        text = label->text().left(60);
    const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
    return QStringLiteral("%1 \"%2\" %3 (%4,%5 %6x%7)")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text)
        .arg(at.x())
        .arg(at.y())
        .arg(widget->width())
        .arg(widget->height());
}

// Lets the layouts follow the last changes: a changed size hint travels up
// one layout a round.
inline void settle()
{
    for (int round = 0; round < 8; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// What of the window a user cannot reach on the screen, each line starting
// with the place's name; empty when all can be reached.
inline QStringList unreachable(QWidget* window, const QString& place, const QRect& screen)
{
    settle();
    QStringList found;
    const QRect frame = window->frameGeometry();
    if (frame.width() > screen.width() || frame.height() > screen.height())
        found << QStringLiteral("%1: the window needs %2x%3").arg(place).arg(frame.width()).arg(frame.height());
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != window)
            continue;
        if (isControl(widget) && !showsWhole(widget, window))
            found << QStringLiteral("%1: cut off: %2").arg(place, describe(widget));
        // Wrapped texts laid out by their window (the start page places its
        // texts as its layout file says).
        auto* label = qobject_cast<QLabel*>(widget);
        QLayout* holder = label ? label->parentWidget()->layout() : nullptr;
        if (label && label->wordWrap() && !label->text().isEmpty() && holder && holder->indexOf(label) >= 0
            && label->height() < label->heightForWidth(label->width()))
            found << QStringLiteral("%1: text cut off: %2 needs %3")
                         .arg(place, describe(label))
                         .arg(label->heightForWidth(label->width()));
        if (auto* bar = qobject_cast<QToolBar*>(widget)) {
            for (QAction* action : bar->actions()) {
                if (!action->isVisible() || action->isSeparator())
                    continue;
                QWidget* shown = bar->widgetForAction(action);
                if (shown && shown->isVisible())
                    continue;
                // A control added to the bar names itself.
                auto* holder = qobject_cast<QWidgetAction*>(action);
                QWidget* control = holder ? holder->defaultWidget() : nullptr;
                found << QStringLiteral("%1: behind \"»\" of %2: %3")
                             .arg(place, bar->objectName(),
                                  control ? control->objectName() + QLatin1Char(' ') + control->toolTip()
                                          : action->text() + QLatin1Char(' ') + action->toolTip());
            }
        }
    }
    return found;
}

} // namespace Reachable
