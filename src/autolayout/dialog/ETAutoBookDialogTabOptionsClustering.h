// The assistant dialog's tab "Gruppierung": how the photo book's pictures are grouped into events.
#pragma once

#include "ETAutoBookDialogTabOptions.h"

class ETAutoBookGroupBoxClustering;

class ETAutoBookDialogTabOptionsClustering : public ETAutoBookDialogTabOptions
{
    Q_OBJECT

public:
    ETAutoBookDialogTabOptionsClustering(QWidget* dialog, ETController* controller, const ETProductType& type);

    int value() const override;
    ETAutoBookGroupBoxClustering* box() const { return m_box; }

public slots:
    void setFiltersToSavedValues() override;
    void saveFilters() override;

private:
    ETAutoBookGroupBoxClustering* m_box = nullptr;
};
