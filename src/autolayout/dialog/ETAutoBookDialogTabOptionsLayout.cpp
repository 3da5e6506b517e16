/*
 * Offers the layout choice for photo books and calendars, keeps it in the editor preferences and
 * reports a fixed value for other products.
 */
#include "ETAutoBookDialogTabOptionsLayout.h"

#include "ETAutoBookGroupBoxLayout.h"
#include "ETConfigEditor.h"
#include "ETProductKind.h"

#include <QGridLayout>

namespace {
constexpr int ETLayoutTabNoChoice = 256;
} // namespace

ETAutoBookDialogTabOptionsLayout::ETAutoBookDialogTabOptionsLayout(QWidget* dialog, ETController* controller,
                                                                   const ETProductType& type)
    : ETAutoBookDialogTabOptions(dialog, controller, type)
{
    auto* grid = new QGridLayout(this);
    // Other product kinds get an empty tab: m_box and m_groupBox stay null, so callers of
    // groupBox() must expect null.
    if (type.productKind() & (ProductKindPhotoBook | ProductKindCalendar)) {
        m_box = new ETAutoBookGroupBoxLayout(this, type);
        m_groupBox = m_box;
        grid->addWidget(m_box, 3, 1);
        m_box->setToSavedValues();
    }
}

// With a box this is its current state, otherwise 256.
int ETAutoBookDialogTabOptionsLayout::value() const
{
    return m_box ? m_box->value() : ETLayoutTabNoChoice;
}

// Does nothing on a tab without a box.
void ETAutoBookDialogTabOptionsLayout::setFiltersToSavedValues()
{
    if (m_box)
        m_box->setToSavedValues();
}

void ETAutoBookDialogTabOptionsLayout::saveFilters()
{
    ETConfigEditor::instance()->setAutoLayoutFlags(value());
}
