#pragma once

#include "ETWizardScreenOrder.h"

#include <QLabel>
#include <QPointer>

class QWidget;

// Account owner and account number for paying by direct debit from an
// account the lab cannot check (pay method 12), with the billing address
// shown beside them. The values stay in the customer record's memory: bank
// data is never written to the settings store.
class ETWizardScreenBankAccountExternal : public ETWizardScreenOrder
{
    Q_OBJECT

public:
    // The pay method that asks for the account here.
    static constexpr int DirectDebitExternal = 12;

    ETWizardScreenBankAccountExternal(ETWizard* wizard, QWidget* parent);
    ~ETWizardScreenBankAccountExternal() override;

    bool checkIntegrity() override;
    bool atNext() override;
    bool atShow() override;
    bool appropriate() override;

    QLabel* addressLabel() const { return m_addressLabel; }

private:
    QPointer<QLabel> m_addressLabel;
};
