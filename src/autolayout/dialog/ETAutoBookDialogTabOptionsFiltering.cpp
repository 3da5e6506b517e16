/*
 * Shows the criteria for the automatic picture choice, keeps them in the editor preferences and
 * passes on the links clicked in the group box.
 */
#include "ETAutoBookDialogTabOptionsFiltering.h"

#include "ETAutoBookGroupBoxFilter.h"
#include "ETConfigEditor.h"

#include <QGridLayout>

namespace {
constexpr int ETFilteringTabNoChoice = 256;
} // namespace

ETAutoBookDialogTabOptionsFiltering::ETAutoBookDialogTabOptionsFiltering(QWidget* dialog, ETController* controller,
                                                                         const ETProductType& type)
    : ETAutoBookDialogTabOptions(dialog, controller, type)
{
    auto* grid = new QGridLayout(this);
    m_box = new ETAutoBookGroupBoxFilter(this, type);
    m_groupBox = m_box;
    grid->addWidget(m_box, 0, 0);
    // Relayed signal to signal, so whoever owns the tab can follow a link without knowing the box.
    connect(m_box, &ETAutoBookGroupBoxFilter::followLink, this, &ETAutoBookDialogTabOptionsFiltering::followLink);
    m_box->setToSavedValues();
}

int ETAutoBookDialogTabOptionsFiltering::value() const
{
    return m_box ? m_box->value() : ETFilteringTabNoChoice;
}

void ETAutoBookDialogTabOptionsFiltering::setFiltersToSavedValues()
{
    if (m_box)
        m_box->setToSavedValues();
}

// Writes the box's current state, so changes reach the preferences when the dialog finishes and
// not while the user clicks.
void ETAutoBookDialogTabOptionsFiltering::saveFilters()
{
    ETConfigEditor::instance()->setAutoFilterFlags(value());
}
