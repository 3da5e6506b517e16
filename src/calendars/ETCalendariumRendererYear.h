#pragma once

#include "ETCalendariumRenderer.h"

// Calendar type 6: twelve month columns side by side, each with its month
// name and 31 day rows.
class ETCalendariumRendererYear : public ETCalendariumRenderer
{
public:
    explicit ETCalendariumRendererYear(ETPhotoFunCalendarium* area);

    void render(QPainter* painter, const QRect& rect, uint flags, const QDate& date) override;
    QSize preferredSize() const override;

private:
    // Draws one month column: the month name as header, then 31 day slots.
    void drawMonth(QPainter* painter, const QRectF& rect, const QDate& month);
    // The largest truncated width of "33" in the head cell fonts, on the device.
    double numberTextWidth(QPaintDevice* device) const;
};
