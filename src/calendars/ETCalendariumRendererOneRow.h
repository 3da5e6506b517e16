#pragma once

#include "ETCalendariumRenderer.h"

// Calendar type 8: all days of the month side by side in one row,
// optionally with a title above and the weekday names above the days.
class ETCalendariumRendererOneRow : public ETCalendariumRenderer
{
public:
    explicit ETCalendariumRendererOneRow(ETPhotoFunCalendarium* area);

    void render(QPainter* painter, const QRect& rect, uint flags, const QDate& date) override;
    QSize preferredSize() const override;
    double cellExtent(int cellType) const override;

private:
    double columnWidth(int headType, const QDate& start, double width) const;
    double rowHeight(int cellType, double height) const;
};
