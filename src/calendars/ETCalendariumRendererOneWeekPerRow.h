#pragma once

#include "ETCalendariumRenderer.h"

// Calendar type 1: a title row, a row of weekday heads, then one row of
// seven days per week of the month.
class ETCalendariumRendererOneWeekPerRow : public ETCalendariumRenderer
{
public:
    explicit ETCalendariumRendererOneWeekPerRow(ETPhotoFunCalendarium* area);

    void render(QPainter* painter, const QRect& rect, uint flags, const QDate& date) override;
    QSize preferredSize() const override;
    double cellExtent(int cellType) const override;

private:
    // Width of the column whose head cell type is given, for a width W.
    double columnWidth(int headType, double width) const;
    // Height of the title (1), head (9) or week (2) row of the month of start.
    double rowHeight(int cellType, const QDate& start, double height) const;
};
