#pragma once

#include "ETWizardScreenOrder.h"

#include <QPointer>
#include <QRadioButton>

class QWidget;

// Where a mail order goes: to the billing address, or to another address
// that the customer types here (the lab's shipping address of the account,
// "addressinfo", is shown first). Leaving the page sets the customer
// record's shipping mode: 0 the billing address, 1 a shipping address was
// entered or changed, 2 the one shown was left as it was. The shipping
// fields are disabled while the billing address is chosen.
class ETWizardScreenShippingAddress : public ETWizardScreenOrder
{
    Q_OBJECT

public:
    ETWizardScreenShippingAddress(ETWizard* wizard, QWidget* parent, bool editable);
    ~ETWizardScreenShippingAddress() override;

    bool checkIntegrity() override;
    bool atNext() override;
    bool atShow() override;
    bool appropriate() override;

    QRadioButton* billingAddressButton() const { return m_billingButton; }
    QRadioButton* otherAddressButton() const { return m_otherButton; }

public slots:
    // Disables (off) or enables every shipping field and its label.
    void enableDisableFields(bool off);

private:
    QPointer<QRadioButton> m_billingButton;
    QPointer<QRadioButton> m_otherButton;
};
