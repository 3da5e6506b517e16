// The assistant dialog's tab "Layout" of photo books: which kinds of layouts the assistant may take.
#pragma once

#include "ETAutoBookDialogTabOptions.h"

class ETAutoBookGroupBoxLayout;

class ETAutoBookDialogTabOptionsLayout : public ETAutoBookDialogTabOptions
{
    Q_OBJECT

public:
    ETAutoBookDialogTabOptionsLayout(QWidget* dialog, ETController* controller, const ETProductType& type);

    int value() const override;
    ETAutoBookGroupBoxLayout* box() const { return m_box; }

public slots:
    void setFiltersToSavedValues() override;
    void saveFilters() override;

private:
    ETAutoBookGroupBoxLayout* m_box = nullptr;
};
