#pragma once

#include "ETCalendariumRenderer.h"

// Calendar type 3, and the layout of every calendar type without a layout of
// its own: a single cell with the month title.
class ETCalendariumRendererMonthOnly : public ETCalendariumRenderer
{
public:
    explicit ETCalendariumRendererMonthOnly(ETPhotoFunCalendarium* area);

    void render(QPainter* painter, const QRect& rect, uint flags, const QDate& date) override;
    QSize preferredSize() const override;
};
