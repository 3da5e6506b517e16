// The screen sequences of the order wizard: the customer screens (account
// or simple login, address, registration, password recovery and change),
// the payment screens, the tails of the online order and of the CD sent by
// mail, and the screens of the CD burnt here. Which path a cart gets is
// decided by the subclass in createWizard.
#pragma once

#include <QObject>

class ETOrderWizard;

class ETWizardFactory : public QObject
{
    Q_OBJECT

public:
    explicit ETWizardFactory(QObject* parent = nullptr);
    ~ETWizardFactory() override;

    // The new wizard for the cart's order way; null when no order is
    // possible. The caller runs and deletes it.
    virtual ETOrderWizard* createWizard() = 0;
    // The finish button is on for the last page of the stack.
    virtual void enableFinishOnLastPage(ETOrderWizard* wizard);
    virtual void addPaymentScreens(ETOrderWizard* wizard);
    virtual void addCustomerScreens(ETOrderWizard* wizard);
    virtual void addOnlineTail(ETOrderWizard* wizard);
    virtual void addCDMailTail(ETOrderWizard* wizard);
    virtual void addCDBurnScreens(ETOrderWizard* wizard);
};
