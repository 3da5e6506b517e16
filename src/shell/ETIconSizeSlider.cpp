/*
 * A horizontal slider that draws a wedge as its own background. Each resize renders it afresh into
 * a pixmap and sets that as the Window brush, which auto-fill paints behind the slider.
 */
#include "ETIconSizeSlider.h"

#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QResizeEvent>

ETIconSizeSlider::ETIconSizeSlider(QWidget* parent)
    : ETIconSizeSlider(parent, 20, 200, 10, 70)
{
}

ETIconSizeSlider::ETIconSizeSlider(QWidget* parent, int minimum, int maximum, int pageStep, int value)
    : QSlider(Qt::Horizontal, parent)
{
    // The range comes first because setValue limits the value to the range in force.
    setRange(minimum, maximum);
    setPageStep(pageStep);
    setValue(value);
    setAutoFillBackground(true);
}

ETIconSizeSlider::~ETIconSizeSlider() = default;

void ETIconSizeSlider::resizeEvent(QResizeEvent* event)
{
    QSlider::resizeEvent(event);
    const int w = event->size().width();
    const int h = event->size().height();
    if (w <= 0 || h <= 0)
        return;
    QPixmap background(w, h);
    background.fill(Qt::transparent);
    {
        QPainter painter(&background);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(0xFE, 0xF4, 0xDD));
        // Lines fan out from the middle of the left edge to each pixel of the right edge: with h =
        // 20 they run from (0, 10) to y = 0 to 19.
        for (int y = 0; y < h; ++y)
            painter.drawLine(0, h / 2, w, y);
    }
    QPalette palette = this->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Window, QBrush(background));
    setPalette(palette);
    setBackgroundRole(QPalette::Window);
}
