// The last page of the online and CD-by-mail orders: the confirmation of the
// processed orders with a button that prints it. Only "Fertig" is left on
// it; finishing ends the lab sessions.
#pragma once

#include "ETWizardScreenOrderSummary.h"

class QPushButton;

class ETWizardScreenNetFinal : public ETWizardScreenOrderSummary
{
    Q_OBJECT

public:
    explicit ETWizardScreenNetFinal(ETWizard* wizard);
    ~ETWizardScreenNetFinal() override;

    QString summaryText() override;
    bool appropriate() override;

    QPushButton* printButton() const { return m_print; }

private:
    QPushButton* m_print = nullptr;
};
