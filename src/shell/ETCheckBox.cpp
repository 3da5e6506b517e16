#include "ETCheckBox.h"

#include <QAction>

ETCheckBox::ETCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
    , m_fixedText(text)
{
}

ETCheckBox::ETCheckBox(QWidget* parent)
    : QCheckBox(parent)
{
}

ETCheckBox::ETCheckBox(QWidget* parent, QAction* action)
    : QCheckBox(parent)
{
    setAction(action);
}

ETCheckBox::~ETCheckBox() = default;

void ETCheckBox::setAction(QAction* action)
{
    const QList<QAction*> bound = actions();
    for (QAction* old : bound) {
        disconnect(this, nullptr, old, nullptr);
        removeAction(old);
    }
    if (!action)
        return;
    addAction(action);
    connect(this, &QAbstractButton::clicked, this, &ETCheckBox::triggerActions, Qt::UniqueConnection);
    connect(this, &QAbstractButton::toggled, this, &ETCheckBox::checkActions, Qt::UniqueConnection);
    // The connection from an action bound earlier stays: it refreshes from
    // the actions bound now, which does no harm.
    connect(action, &QAction::changed, this, &ETCheckBox::actionChanged);
    updateFromAction(action);
}

void ETCheckBox::actionChanged()
{
    const QList<QAction*> bound = actions();
    for (QAction* action : bound)
        updateFromAction(action);
}

void ETCheckBox::updateFromAction(QAction* action)
{
    if (!action)
        return;
    setEnabled(action->isEnabled());
    setChecked(action->isChecked());
    if (m_fixedText.isEmpty()) {
        setText(action->text());
        setToolTip(action->toolTip());
    }
}

void ETCheckBox::nextCheckState()
{
    m_clicking = true;
    QCheckBox::nextCheckState();
}

void ETCheckBox::triggerActions()
{
    m_clicking = false;
    const QList<QAction*> bound = actions();
    for (QAction* action : bound) {
        // A checkable action that already shows the box's new state would be
        // turned back by its trigger: it is triggered only to follow the box.
        if (!action->isCheckable() || action->isChecked() != isChecked())
            action->trigger();
    }
}

void ETCheckBox::checkActions(bool checked)
{
    if (m_clicking)
        return;
    const QList<QAction*> bound = actions();
    for (QAction* action : bound)
        action->setChecked(checked);
}
