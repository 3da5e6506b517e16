/*
 * Supplies the building blocks from which pages and dialogs are put together: buttons, labels and
 * gradient backgrounds. Push and tool buttons come from ETFactoryButtonsAbstract::instance(), and
 * this class then adds text, connection and shortcut. Run-time slot names pass through one helper
 * that reports failed connections, while the dialog buttons are connected to fixed QDialog slots.
 * The pointer to the controller is not owned.
 */
#include "ETFactory.h"

#include "ETAppearanceConfig.h"
#include "ETController.h"
#include "ETFactoryButtonsAbstract.h"
#include "ETIconLookup.h"
#include "ETLogInfo.h"
#include "ETPushButton.h"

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

namespace {

// Connects a button's clicks to a slot named at run time; nothing without
// a receiver or member.
void etFactoryConnectClicked(QAbstractButton* button, QObject* receiver, const char* member)
{
    if (!receiver || !member)
        return;
    // The names are matched as text at run time, so a misspelt slot still compiles and shows up
    // just as this warning. The button then exists but does nothing when clicked.
    if (!QObject::connect(button, SIGNAL(clicked()), receiver, member))
        qWarning("ETFactory: could not connect the button \"%s\" to %s", qPrintable(button->text()), member);
}

} // namespace

ETFactory::ETFactory(ETController* controller)
    : QObject(nullptr)
    , m_controller(controller)
{
}

ETFactory::~ETFactory() = default;

QPushButton* ETFactory::createPushButton(const QString& text, QWidget* parent)
{
    return ETFactoryButtonsAbstract::instance()->createPushButton(text, parent);
}

QPushButton* ETFactory::createButton(const QString& text, QWidget* parent, QObject* receiver, const char* member,
                                     const QKeySequence& shortcut)
{
    QPushButton* button = createPushButton(text, parent);
    etFactoryConnectClicked(button, receiver, member);
    // An empty shortcut is not set, because that would clear the mnemonic Qt takes from the text:
    // "&Open" keeps Alt+O.
    if (!shortcut.isEmpty())
        button->setShortcut(shortcut);
    return button;
}

QToolButton* ETFactory::createToolButton(const QString& text, QWidget* parent, QObject* receiver, const char* member,
                                         const QKeySequence& shortcut)
{
    QToolButton* button = ETFactoryButtonsAbstract::instance()->createToolButton(parent);
    // Has to come before setShortcut(), because setText() replaces the button's shortcut with the
    // mnemonic of the new text, or with none.
    button->setText(text);
    etFactoryConnectClicked(button, receiver, member);
    if (!shortcut.isEmpty())
        button->setShortcut(shortcut);
    return button;
}

QRadioButton* ETFactory::createRadioButton(const QString& text, QWidget* parent, QObject* receiver, const char* member)
{
    // Made directly with Qt, so a different button factory does not change radio buttons.
    auto* button = new QRadioButton(text, parent);
    etFactoryConnectClicked(button, receiver, member);
    return button;
}

ETPushButton* ETFactory::createSpecialPushButton(QWidget* parent, const QString& imageName)
{
    return ETFactoryButtonsAbstract::instance()->createSpecialPushButton(parent, imageName);
}

QPushButton* ETFactory::createControllerButton(const QString& text, QWidget* parent, const char* member,
                                               const QKeySequence& shortcut)
{
    // Callers have to expect null here, for instance before they add the button to a layout.
    if (!m_controller) {
        qCDebug(zelkLog, "Kann keinen Button bauen, weil kein Controller definiert wurde");
        return nullptr;
    }
    return createButton(text, parent, m_controller, member, shortcut);
}

QPushButton* ETFactory::createGroupButton(const QString& text, QWidget* parent, QObject* receiver, const char* member,
                                          QButtonGroup* group)
{
    QPushButton* button = createButton(text, parent, receiver, member);
    // The group is optional; without one the button is checkable on its own and does not release
    // others.
    if (group)
        group->addButton(button);
    button->setCheckable(true);
    return button;
}

QButtonGroup* ETFactory::createButtonGroup()
{
    // Without a parent nothing deletes the group automatically. Deleting it leaves its buttons in
    // place.
    auto* group = new QButtonGroup(nullptr);
    group->setExclusive(true);
    return group;
}

QPushButton* ETFactory::createOkButton(QDialog* dialog)
{
    QPushButton* button = createPushButton(tr("OK"), dialog);
    // The dialog is both parent and receiver, so it must not be null.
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
    // The points convert to QPointF on the way.
    fillWithGradient(widget, start, end, color1, color2);
}

// Works on a copy of the widget's palette and sets it back, so the other colour roles stay as they
// were. Beyond the two points the end colours continue: from (0, 0) to (0, 100), a pixel at y 50
// is an even mix and one at y 150 has the second colour.
void ETFactory::fillWithGradient(QWidget* widget, const QPointF& start, const QPointF& end, const QColor& color1,
                                 const QColor& color2)
{
    if (!widget)
        return;
    QLinearGradient gradient(start, end);
    gradient.setColorAt(0.0, color1);
    gradient.setColorAt(1.0, color2);
    const QBrush brush(gradient);
    QPalette palette = widget->palette();
    // The brush goes into all three groups, or the background would change when the window loses
    // focus or the widget is disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Window, brush);
    widget->setPalette(palette);
    // A child widget does not paint its palette background by default, so without this the
    // gradient would not show.
    widget->setAutoFillBackground(true);
}

void ETFactory::setBackgroundGradient(QWidget* widget, const QPoint& start, const QPoint& end)
{
    setBackgroundGradient(widget, start, end, appearanceColor(16), appearanceColor(17));
}
