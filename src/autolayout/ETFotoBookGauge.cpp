/*
 * Paints a captioned bar that shows how full something is. setValue() and setText() store their
 * input and request a repaint, and paintEvent() derives colours, lengths and caption from it.
 */
#include "ETFotoBookGauge.h"

#include <QPainter>

ETFotoBookGauge::ETFotoBookGauge(QWidget* parent, int orientation)
    : QWidget(parent)
    , m_orientation(orientation)
{
    if (orientation == Vertical)
        setFixedWidth(20);
    else
        setFixedHeight(20);
}

void ETFotoBookGauge::setValue(double value)
{
    m_value = value;
    setToolTip(value <= 1.0
                   ? tr("Alle Bilder werden berücksichtigt.")
                   : tr("Im Bereich \"Automatische Bildauswahl\" legen Sie die Selektionskriterien fest."));
    update();
}

void ETFotoBookGauge::setText(const QString& text)
{
    m_text = text;
    update();
}

QString ETFotoBookGauge::label() const
{
    // A text that was set takes precedence over the captions chosen by value; an empty one brings
    // those back.
    if (!m_text.isEmpty())
        return m_text;
    return m_value <= 1.0 ? tr("Füllgrad") : tr("Automatische Auswahl der besten Bilder");
}

void ETFotoBookGauge::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setRenderHint(QPainter::Antialiasing);

    const bool vertical = m_orientation == Vertical;
    // Along the bar and across it.
    const int length = vertical ? height() : width();
    const int thickness = vertical ? width() : height();

    painter.save();
    if (vertical) {
        // The bar grows from the bottom.
        painter.translate(0, height());
        // Now x runs upwards and y from left to right, so the drawing below serves both
        // orientations.
        painter.rotate(-90);
    }
    if (m_value <= 1.0) {
        const int filled = int(length * m_value);
        painter.fillRect(0, 0, filled, thickness, Qt::green);
        painter.fillRect(filled, 0, length - filled, thickness, Qt::white);
    } else {
        // Above 1 the whole bar stands for the value: 1.6 on a length of 200 gives 125 green and
        // 75 red.
        const int filled = int(length * (1.0 / m_value));
        painter.fillRect(0, 0, filled, thickness, Qt::green);
        painter.fillRect(filled, 0, length - filled, thickness, Qt::red);
    }
    painter.drawText(QRect(10, 0, length - 20, thickness), Qt::AlignLeft | Qt::AlignVCenter, label());
    painter.restore();
    // Drawn after restore() because the frame uses widget coordinates; the outline reaches one
    // pixel past the given size, hence the - 1.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}
