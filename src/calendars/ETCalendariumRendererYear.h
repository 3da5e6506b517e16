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
    void drawMonth(QPainter* painter, const QRectF& rect, const QDate& month);
};
