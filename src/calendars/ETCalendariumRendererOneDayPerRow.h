#pragma once

#include "ETCalendariumRenderer.h"

// Calendar type 4: one row per day of the month, top to bottom: a
// calendar-week column with vertical labels, the day number, optionally the
// weekday name, then empty note columns.
class ETCalendariumRendererOneDayPerRow : public ETCalendariumRenderer
{
    Q_OBJECT

public:
    explicit ETCalendariumRendererOneDayPerRow(ETPhotoFunCalendarium* area);

    void render(QPainter* painter, const QRect& rect, uint flags, const QDate& date) override;
    QSize preferredSize() const override;
    double cellExtent(int cellType) const override;

private:
    double columnWidth(int cellType) const;
    double naturalRowHeight(int cellType) const;
    double rowHeight(int cellType, const QDate& day, double height) const;
    // The extra information read as a number of note columns, 0 ... 10.
    int noteColumnCount() const;
    QString weekLabel(const QDate& day) const;
};
