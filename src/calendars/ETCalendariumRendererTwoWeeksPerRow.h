#pragma once

#include "ETCalendariumRenderer.h"

// Calendar type 2: like one week per row, with two weeks side by side in
// fourteen columns and always three rows (six weeks).
class ETCalendariumRendererTwoWeeksPerRow : public ETCalendariumRenderer
{
public:
    explicit ETCalendariumRendererTwoWeeksPerRow(ETPhotoFunCalendarium* area);

    void render(QPainter* painter, const QRect& rect, uint flags, const QDate& date) override;
    QSize preferredSize() const override;
    double cellExtent(int cellType) const override;

private:
    double columnWidth(int headType, double width) const;
    double rowHeight(int cellType, double height) const;
};
