#include "ETWizardFactoryApplication.h"

ETWizardFactoryApplication::ETWizardFactoryApplication(QObject* parent)
    : QObject(parent)
{
}

ETWizardFactoryApplication::~ETWizardFactoryApplication() = default;
