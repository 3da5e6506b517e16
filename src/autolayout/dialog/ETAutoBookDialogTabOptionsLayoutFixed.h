// The calendar's tab "Layout": the product's layouts in a list, filtered by
// the pictures per page, and the layouts chosen for the upper and the lower
// page of every month (only the lower one for calendars with one page per
// month). The choice decides how many pictures the calendar takes and goes
// to the calendar assistant; it is not kept between runs.
#pragma once

#include "ETAutoBookDialogTabOptions.h"

class ETAutoBookDialogTemplateLabel;
class ETTemplate;
class ETTemplateListModel;
class ETTemplateListView;
class QComboBox;

class ETAutoBookDialogTabOptionsLayoutFixed : public ETAutoBookDialogTabOptions
{
    Q_OBJECT

public:
    ETAutoBookDialogTabOptionsLayoutFixed(QWidget* dialog, ETController* controller, const ETProductType& type);

    // No value of its own: the month layouts reach the record otherwise.
    int value() const override { return 256; }
    ETTemplateListModel* templateModel() const { return m_model; }
    ETTemplateListView* templateView() const { return m_view; }
    ETAutoBookDialogTemplateLabel* upperLabel() const { return m_upper; }
    ETAutoBookDialogTemplateLabel* lowerLabel() const { return m_lower; }
    QComboBox* countFilter() const { return m_filter; }

signals:
    void upperTemplateChanged(ETTemplate* t);
    void lowerTemplateChanged(ETTemplate* t);

public slots:
    void setFiltersToSavedValues() override;
    void saveFilters() override;
    void setCurrentTemplateTop();
    void setCurrentTemplateBottom();
    void subCategoryChanged(QString s);

private:
    ETTemplateListModel* m_model = nullptr;
    ETTemplateListView* m_view = nullptr;
    ETAutoBookDialogTemplateLabel* m_upper = nullptr;
    ETAutoBookDialogTemplateLabel* m_lower = nullptr;
    QComboBox* m_filter = nullptr;
};
