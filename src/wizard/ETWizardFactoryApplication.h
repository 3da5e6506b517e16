#pragma once

#include <QObject>

// Builds the order wizard's screens. The composition root creates one.
class ETWizardFactoryApplication : public QObject
{
    Q_OBJECT

public:
    explicit ETWizardFactoryApplication(QObject* parent = nullptr);
    ~ETWizardFactoryApplication() override;
};
