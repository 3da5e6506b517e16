/*
 * Filters the events of the whole application and mends a scroll bar's palette when the bar is
 * polished or its palette changes. eventFilter() picks out the bars, makePlain() replaces the
 * brushes.
 */
#include "ETPlainScrollBars.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QScrollBar>

ETPlainScrollBars::ETPlainScrollBars(QObject* parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

ETPlainScrollBars::~ETPlainScrollBars() = default;

void ETPlainScrollBars::makePlain(QScrollBar* bar)
{
    QPalette palette = bar->palette();
    // This is the application's palette for the widget's class, free of what the bar inherits from
    // its parents.
    const QPalette plain = QApplication::palette(bar);
    bool changed = false;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colorRole = QPalette::ColorRole(role);
            // Solid colours stay, even ones set for this bar alone; gradients and textures are
            // replaced.
            if (palette.brush(group, colorRole).style() == Qt::SolidPattern)
                continue;
            palette.setBrush(group, colorRole, plain.brush(group, colorRole));
            changed = true;
        }
    }
    // The new palette announces itself again and then finds nothing to mend.
    if (changed)
        bar->setPalette(palette);
}

bool ETPlainScrollBars::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Polish || type == QEvent::PaletteChange) {
        if (auto* bar = qobject_cast<QScrollBar*>(watched))
            makePlain(bar);
    }
    // False lets the event reach its receiver as usual.
    return false;
}
