#include "ETAutoBookDialogTabOptions.h"

#include "ETTabDialog.h"

ETAutoBookDialogTabOptions::ETAutoBookDialogTabOptions(QWidget* dialog, ETController* controller,
                                                       const ETProductType& type)
    : QWidget(dialog)
    , m_controller(controller)
    , m_productType(type)
{
    // The values are stored however the dialog finishes, OK or cancel.
    if (auto* tabDialog = qobject_cast<ETTabDialog*>(dialog))
        connect(tabDialog, &ETTabDialog::dialogFinished, this, &ETAutoBookDialogTabOptions::saveFilters);
}
