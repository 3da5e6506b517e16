#include "ETFactory.h"

#include "ETAppearanceConfig.h"
#include "ETApplicationController.h"
#include "ETController.h"
#include "ETIconLookup.h"
#include "ETPushButton.h"
#include "ETRoot.h"

#include <QBrush>
#include <QButtonGroup>
#include <QDebug>
#include <QDialog>
#include <QLabel>
#include <QLinearGradient>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

ETFactory::ETFactory(ETController* controller)
    : QObject(nullptr)
    , m_controller(controller)
{
}

ETFactory::~ETFactory() = default;

QPushButton* ETFactory::createPushButton(const QString& text, QWidget* parent)
{
    return ETRoot::createPushButton(text, parent, 1);
}

QPushButton* ETFactory::createButton(const QString& text, QWidget* parent, QObject* receiver, const char* member,
                                     const QKeySequence& shortcut)
{
    return ETRoot::createPushButton(text, parent, receiver, member, shortcut, 1);
}

QToolButton* ETFactory::createToolButton(const QString& text, QWidget* parent, QObject* receiver, const char* member,
                                         const QKeySequence& shortcut)
{
    return ETRoot::createToolButton(text, parent, receiver, member, shortcut);
}

QRadioButton* ETFactory::createRadioButton(const QString& text, QWidget* parent, QObject* receiver, const char* member)
{
    return ETRoot::createRadioButton(text, parent, receiver, member);
}

ETPushButton* ETFactory::createSpecialPushButton(QWidget* parent, const QString& imageName)
{
    return ETRoot::createSpecialPushButton(parent, imageName);
}

QPushButton* ETFactory::createControllerButton(const QString& text, QWidget* parent, const char* member,
                                               const QKeySequence& shortcut)
{
    if (!m_controller) {
        qDebug("Kann keinen Button bauen, weil kein Controller definiert wurde");
        return nullptr;
    }
    return createButton(text, parent, m_controller, member, shortcut);
}

QPushButton* ETFactory::createGroupButton(const QString& text, QWidget* parent, QObject* receiver, const char* member,
                                          QButtonGroup* group)
{
    QPushButton* button = createButton(text, parent, receiver, member);
    if (group)
        group->addButton(button);
    button->setCheckable(true);
    return button;
}

QButtonGroup* ETFactory::createButtonGroup()
{
    auto* group = new QButtonGroup(nullptr);
    group->setExclusive(true);
    return group;
}

QPushButton* ETFactory::createOkButton(QDialog* dialog)
{
    QPushButton* button = createPushButton(tr("OK"), dialog);
    connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    button->setDefault(true);
    return button;
}

QPushButton* ETFactory::createCancelButton(QDialog* dialog)
{
    QPushButton* button = createPushButton(tr("Abbrechen"), dialog);
    connect(button, &QPushButton::clicked, dialog, &QDialog::reject);
    return button;
}

QLabel* ETFactory::createImageLabel(QWidget* parent, const QString& imageName)
{
    auto* label = new QLabel(parent);
    label->setPixmap(ETIconLookup::load(imageName));
    return label;
}

void ETFactory::applyAppearanceBrush(QWidget* widget, int colorKey)
{
    ETAppearanceConfig::instance()->applyBackground(widget, colorKey);
}

QColor ETFactory::appearanceColor(int colorKey)
{
    return ETAppearanceConfig::instance()->color(colorKey);
}

void ETFactory::setBackgroundGradient(QWidget* widget, const QPoint& start, const QPoint& end, const QColor& color1,
                                      const QColor& color2)
{
    if (!widget)
        return;
    QLinearGradient gradient(start, end);
    gradient.setColorAt(0.0, color1);
    gradient.setColorAt(1.0, color2);
    const QBrush brush(gradient);
    QPalette palette = widget->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Window, brush);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void ETFactory::setBackgroundGradient(QWidget* widget, const QPoint& start, const QPoint& end)
{
    setBackgroundGradient(widget, start, end, appearanceColor(16), appearanceColor(17));
}

ETProgramMode* ETFactory::programMode(ETProgramModeID id)
{
    return ETApplicationController::instance()->programMode(id);
}
