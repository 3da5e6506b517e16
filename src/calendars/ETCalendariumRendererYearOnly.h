#pragma once

#include "ETCalendariumRenderer.h"

// Calendar type 7: a single cell with the year or the years of the calendar,
// optionally as a school year.
class ETCalendariumRendererYearOnly : public ETCalendariumRenderer
{
    Q_OBJECT

public:
    explicit ETCalendariumRendererYearOnly(ETPhotoFunCalendarium* area);

    void render(QPainter* painter, const QRect& rect, uint flags, const QDate& date) override;
    QSize preferredSize() const override;

private:
    QString yearText(const QDate& date) const;
};
