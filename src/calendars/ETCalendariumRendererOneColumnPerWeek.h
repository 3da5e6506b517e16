#pragma once

#include "ETCalendariumRenderer.h"

// Calendar type 5: the week grid turned, one column per week with a
// calendar-week label on top and seven day rows below; the weekday names
// beside every day, or once in a column in front.
class ETCalendariumRendererOneColumnPerWeek : public ETCalendariumRenderer
{
    Q_OBJECT

public:
    explicit ETCalendariumRendererOneColumnPerWeek(ETPhotoFunCalendarium* area);

    void render(QPainter* painter, const QRect& rect, uint flags, const QDate& date) override;
    QSize preferredSize() const override;
    double cellExtent(int cellType) const override;

private:
    // Width of a column of the cell type, for n weeks and a width W.
    double columnWidth(int cellType, int weeks, double width) const;
    // Height of the row of the cell type (the label row is 14).
    double rowHeight(int cellType, double height) const;
    QString weekLabel(const QDate& monday) const;
};
