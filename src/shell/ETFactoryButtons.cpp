/*
 * Creates plain Qt push and tool buttons, and the program's own picture buttons and check boxes
 * with a fixed size. Each widget is handed its parent, which then owns it.
 */
#include "ETFactoryButtons.h"

#include "ETCheckBox.h"
#include "ETPushButton.h"

#include <QPushButton>
#include <QSizePolicy>
#include <QToolButton>

ETFactoryButtons::ETFactoryButtons() = default;

ETFactoryButtons::~ETFactoryButtons() = default;

QPushButton* ETFactoryButtons::createPushButton(const QString& text, QWidget* parent)
{
    return new QPushButton(text, parent);
}

QToolButton* ETFactoryButtons::createToolButton(QWidget* parent)
{
    // Comes without text; ETFactory::createToolButton() sets it afterwards.
    return new QToolButton(parent);
}

ETPushButton* ETFactoryButtons::createSpecialPushButton(QWidget* parent, const QString& imageName)
{
    auto* button = new ETPushButton(parent, imageName);
    // Fixed in both directions, so a layout keeps the button at its size hint instead of
    // stretching it.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

ETCheckBox* ETFactoryButtons::createCheckBox(QWidget* parent, QAction* action)
{
    auto* box = new ETCheckBox(parent, action);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}
