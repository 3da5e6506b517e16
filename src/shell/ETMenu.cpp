/*
 * Moves the popup by a stored offset when it is shown; someActionIsTriggered() turns an entry's
 * data into a file signal.
 */
#include "ETMenu.h"

#include <QAction>
#include <QApplication>

ETMenu::ETMenu(QWidget* parent)
    : QMenu(parent)
{
    // Shifted menus would slide in from the wrong place.
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    connect(this, &QMenu::triggered, this, &ETMenu::someActionIsTriggered);
}

ETMenu::ETMenu(const QString& title, QWidget* parent)
    : QMenu(title, parent)
{
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
}

void ETMenu::someActionIsTriggered(QAction* theAction)
{
    if (!theAction)
        return;
    // An entry without data gives an empty path and reports nothing.
    const QFileInfo file(theAction->data().toString());
    if (!theAction->data().toString().isEmpty() && file.exists())
        emit fileInfoTriggered(file);
}

void ETMenu::showEvent(QShowEvent* event)
{
    // popup() sets a fresh position before each showing, so offsets do not add up.
    move(pos() + m_displayOffset);
    QMenu::showEvent(event);
}
