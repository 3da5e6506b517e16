// The assistant dialog's tab "Hintergrund": which backgrounds the assistant may use (photo books and calendars; a product that comes only with black pages gets them fixed).
#pragma once

#include "ETAutoBookDialogTabOptions.h"

class ETAutoBookGroupBoxBackground;

class ETAutoBookDialogTabOptionsBackground : public ETAutoBookDialogTabOptions
{
    Q_OBJECT

public:
    ETAutoBookDialogTabOptionsBackground(QWidget* dialog, ETController* controller, const ETProductType& type);

    int value() const override;
    ETAutoBookGroupBoxBackground* box() const { return m_box; }

public slots:
    void setFiltersToSavedValues() override;
    void saveFilters() override;

private:
    ETAutoBookGroupBoxBackground* m_box = nullptr;
};
