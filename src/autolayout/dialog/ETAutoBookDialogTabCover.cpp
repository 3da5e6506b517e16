/*
 * Offers the bindings that fit the product type and the theme and passes a new choice on as
 * productTypeChanged(). productType() asks the selection widget on each call, so it needs no
 * stored choice.
 */
#include "ETAutoBookDialogTabCover.h"

#include "ETController.h"
#include "ETFotoBookBindingSelection.h"

#include <QHBoxLayout>

ETAutoBookDialogTabCover::ETAutoBookDialogTabCover(QWidget* dialog, ETController* controller,
                                                   const ETProductType& type)
    : QWidget(dialog)
    , m_controller(controller)
    , m_productType(type)
{
    auto* layout = new QHBoxLayout(this);
    // A null controller is allowed: zero then takes the place of the theme's bindings.
    const int bindings = controller ? controller->theme().bindings() : 0;
    m_bindings = new ETFotoBookBindingSelection(this, type.alternativeProductTypes(bindings), type, true);
    connect(m_bindings, &ETFotoBookBindingSelection::productTypeChanged, this,
            &ETAutoBookDialogTabCover::productTypeChanged);
    layout->addWidget(m_bindings);
}

ETProductType ETAutoBookDialogTabCover::productType() const
{
    // Without a binding to choose the book keeps its own type.
    const ETProductType chosen = m_bindings->currentProductType();
    return chosen.id() != 0 ? chosen : m_productType;
}
