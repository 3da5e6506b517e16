/*
 * Builds a small panel with two radio buttons and an explaining text, and ties it to the prints
 * mode in both directions. A click goes through the button group to the panel's
 * changeProductGroup(), and a product group reported by the mode controller comes back to check
 * the matching button.
 */
#include "ETDockWidgetFactory2LinePolitics.h"

#include "ET2LinePoliticsWidget.h"
#include "ETFotoModeController.h"
#include "ETWrappingLabel.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

ETDockWidgetFactory2LinePolitics::ETDockWidgetFactory2LinePolitics()
    : ETFactory(ETFotoModeController::instance())
{
}

ETDockWidgetFactory2LinePolitics::~ETDockWidgetFactory2LinePolitics() = default;

QWidget* ETDockWidgetFactory2LinePolitics::createWidget(QWidget* parent)
{
    auto* panel = new ET2LinePoliticsWidget(parent);
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setBackgroundGradient(panel, QPoint(0, 50), QPoint(0, 0));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    auto* group = new QButtonGroup(panel);
    auto* premium = new QRadioButton(tr("Premium Qualität..."), panel);
    auto* standard = new QRadioButton(tr("Standard Qualität..."), panel);
    // The button ids are the product group values themselves, so the id that idClicked delivers
    // can be used as a product group without a table.
    group->addButton(premium, PRODUCT_GROUP_PREMIUMFOTO);
    group->addButton(standard, PRODUCT_GROUP_FOTO);
    panel->setButtonGroup(group);
    // The side panel may be as narrow as the picture panel beside it: the
    // text keeps its lines at any width.
    auto* text = new ETWrappingLabel(tr("Sie können Bilder in Premium- oder Standardqualität bestellen. Bei Premium gibt "
                                        "es eine größere Auswahl an Formaten und bessere Qualität"),
                                     panel);
    layout->addWidget(premium);
    layout->addWidget(standard);
    layout->addWidget(text);

    // idClicked answers clicks, not changes of the checked state: a button checked with
    // setChecked() does not emit it and so starts no new change of the group.
    connect(group, &QButtonGroup::idClicked, panel, &ET2LinePoliticsWidget::changeProductGroup);
    // The panel is the context object, so Qt drops the connection when the panel is destroyed and
    // the lambda cannot run with a dangling pointer.
    connect(ETFotoModeController::instance(), &ETFotoModeController::productGroupChanged, panel,
            [panel](int productGroup) {
                panel->checkRadioButtonForProductGroup(static_cast<ETProductGroup>(productGroup));
            });
    return panel;
}
