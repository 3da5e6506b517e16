/*
 * Offers the background choice for photo books and calendars and carries it between the group box,
 * the editor preferences and the settings record, with product type 106 fixed to black.
 */
#include "ETAutoBookDialogTabOptionsBackground.h"

#include "ETAutoBookGroupBoxBackground.h"
#include "ETConfigEditor.h"
#include "ETController.h"
#include "ETProductKind.h"

#include <QGridLayout>

namespace {
// The product type that comes only with black pages.
constexpr int ETBackgroundTabBlackOnlyType = 106;
// The record's value for "no choice".
constexpr int ETBackgroundTabNoChoice = 256;
// The record's value of the black-only product.
constexpr int ETBackgroundTabBlack = 2;
} // namespace

ETAutoBookDialogTabOptionsBackground::ETAutoBookDialogTabOptionsBackground(QWidget* dialog, ETController* controller,
                                                                           const ETProductType& type)
    : ETAutoBookDialogTabOptions(dialog, controller, type)
{
    auto* grid = new QGridLayout(this);
    if (type.productKind() & (ProductKindPhotoBook | ProductKindCalendar)) {
        // Without a controller there is no theme to ask, so normal backgrounds are assumed and the
        // box gets 1.
        const bool normalBackgrounds = controller ? controller->theme().normalBackgrounds() : true;
        m_box = new ETAutoBookGroupBoxBackground(this, normalBackgrounds ? 1 : 0);
        m_groupBox = m_box;
        grid->addWidget(m_box, 2, 0, 2, 1);
        if (type.id() == ETBackgroundTabBlackOnlyType)
            m_box->setBlackOnly();
    }
    // Called here because in the base constructor the function is still pure virtual and m_box not
    // yet set.
    setFiltersToSavedValues();
}

int ETAutoBookDialogTabOptionsBackground::value() const
{
    // Tested before the box, so type 106 gives 2 whatever the box shows.
    if (m_productType.id() == ETBackgroundTabBlackOnlyType)
        return ETBackgroundTabBlack;
    return m_box ? m_box->value() : ETBackgroundTabNoChoice;
}

// Skips type 106, as a saved choice would undo setBlackOnly().
void ETAutoBookDialogTabOptionsBackground::setFiltersToSavedValues()
{
    if (m_box && m_productType.id() != ETBackgroundTabBlackOnlyType)
        m_box->setToSavedValues();
}

void ETAutoBookDialogTabOptionsBackground::saveFilters()
{
    // The forced black of type 106 is not stored, so the user's choice for other products
    // survives.
    if (m_productType.id() != ETBackgroundTabBlackOnlyType)
        ETConfigEditor::instance()->setAutoBackgroundFlags(value());
}
