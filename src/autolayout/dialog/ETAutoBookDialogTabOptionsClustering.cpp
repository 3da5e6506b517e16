/*
 * Shows the grouping choice for whatever product type it is given, loads it from the saved value
 * and writes it back to the editor preferences.
 */
#include "ETAutoBookDialogTabOptionsClustering.h"

#include "ETAutoBookGroupBoxClustering.h"
#include "ETConfigEditor.h"

#include <QGridLayout>

namespace {
// The record's grouping without a box.
constexpr int ETClusteringTabNoBox = 5;
} // namespace

ETAutoBookDialogTabOptionsClustering::ETAutoBookDialogTabOptionsClustering(QWidget* dialog, ETController* controller,
                                                                           const ETProductType& type)
    : ETAutoBookDialogTabOptions(dialog, controller, type)
{
    auto* grid = new QGridLayout(this);
    m_box = new ETAutoBookGroupBoxClustering(this, type);
    m_groupBox = m_box;
    grid->addWidget(m_box, 1, 1, 2, 1);
    // Loaded in the constructor, so value() gives the saved grouping even if the user never opens
    // the tab.
    m_box->setToSavedValues();
}

int ETAutoBookDialogTabOptionsClustering::value() const
{
    return m_box ? m_box->value() : ETClusteringTabNoBox;
}

void ETAutoBookDialogTabOptionsClustering::setFiltersToSavedValues()
{
    if (m_box)
        m_box->setToSavedValues();
}

// Triggered by the connection to dialogFinished made in the base constructor; it stores what the
// box shows at that moment.
void ETAutoBookDialogTabOptionsClustering::saveFilters()
{
    ETConfigEditor::instance()->setAutoClusteringFlags(value());
}
