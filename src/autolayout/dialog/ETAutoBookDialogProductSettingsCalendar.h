// The calendar's product settings: the page count is the product's, and the
// month layouts chosen on the layout tab decide how many pictures the
// calendar takes. The widget tells how many pictures are missing or will be
// left out, and where the layouts are chosen.
#pragma once

#include "ETAutoBookDialogProductSettingsAbstract.h"

class ETTemplate;
class QLabel;

class ETAutoBookDialogProductSettingsCalendar : public ETAutoBookDialogProductSettingsAbstract
{
    Q_OBJECT

public:
    ETAutoBookDialogProductSettingsCalendar(QWidget* parent, ETController* controller, const ETProductType& type);

    // Whether the calendar's months have an upper and a lower page: neither
    // one page only nor printed on one side.
    static bool hasTwoPagesPerMonth(const ETProductType& type);

    ETProductType productType() const override { return m_productType; }
    int pageCount() const override;
    // Twelve months of the places of both layouts.
    int imageCapacity() const override;
    // The places of a month's two pages shared by the two pages, or the
    // places of a one-page month.
    double imagesPerPage() const override;
    void completeSettings(ETAutoBookSettings& settings) const override;

    ETTemplate* upperTemplate() const { return m_upper; }
    ETTemplate* lowerTemplate() const { return m_lower; }
    QString infoText() const;

public slots:
    void upperTemplateChanged(ETTemplate* t);
    void lowerTemplateChanged(ETTemplate* t);
    void countImagesChanged(int count);
    void updateInfoLabel();

private:
    void updateContent();

    ETTemplate* m_upper = nullptr;
    ETTemplate* m_lower = nullptr;
    QLabel* m_info = nullptr;
    bool m_twoPages = false;
};
