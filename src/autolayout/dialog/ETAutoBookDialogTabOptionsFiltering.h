// The assistant dialog's tab "Automatische Bildauswahl": the criteria for choosing the best pictures; its links lead to other tabs.
#pragma once

#include "ETAutoBookDialogTabOptions.h"

class ETAutoBookGroupBoxFilter;

class ETAutoBookDialogTabOptionsFiltering : public ETAutoBookDialogTabOptions
{
    Q_OBJECT

public:
    ETAutoBookDialogTabOptionsFiltering(QWidget* dialog, ETController* controller, const ETProductType& type);

    int value() const override;
    ETAutoBookGroupBoxFilter* box() const { return m_box; }

signals:
    void followLink(QString link);

public slots:
    void setFiltersToSavedValues() override;
    void saveFilters() override;

private:
    ETAutoBookGroupBoxFilter* m_box = nullptr;
};
