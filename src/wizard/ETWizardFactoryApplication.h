// The program's wizard factory, created once by the composition root: it
// chooses the order path from the cart's order way (online, CD sent by
// mail, CD burnt here) and builds that wizard. No wizard is made while a
// retail-partner edition has no partner's key account, nor for an input
// source it does not know.
#pragma once

#include "ETWizardFactory.h"

class ETWizardFactoryApplication : public ETWizardFactory
{
    Q_OBJECT

public:
    explicit ETWizardFactoryApplication(QObject* parent = nullptr);
    ~ETWizardFactoryApplication() override;

    ETOrderWizard* createWizard() override;
    virtual ETOrderWizard* createOnlineWizard();
    virtual ETOrderWizard* createCDMailWizard();
    virtual ETOrderWizard* createCDBurnWizard();

private:
    // The wizard of the online and CD-by-mail paths up to its tail.
    ETOrderWizard* createLoginPathWizard(const QString& title);
};
