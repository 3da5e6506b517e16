/*
 * Wraps a QSlider with a label that shows its integer position converted to a decimal number. Each
 * change of the inner slider arrives in updateValue, which refreshes the label and then emits both
 * signals; the setters and step slots only move the inner slider and rely on that path. The
 * background is a brush in the inner slider's palette, built for its current size and therefore
 * rebuilt on each resize.
 */
#include "ETSlider.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QResizeEvent>
#include <QSizePolicy>
#include <QSlider>

ETSlider::ETSlider(int minimum, int maximum, Qt::Orientation orientation, QWidget* parent, double scale,
                   double offset, int decimals, const QPixmap& before, const QPixmap& after, bool tracking)
    : QWidget(parent)
    , m_scale(scale)
    , m_offset(offset)
    , m_decimals(decimals)
    , m_orientation(orientation)
{
    m_slider = new QSlider(orientation, this);
    m_slider->setRange(minimum, maximum);
    m_slider->setPageStep(1);
    m_slider->setTickPosition(QSlider::TicksBelow);
    // QSlider limits this to the range, so a range from 10 to 50 starts at 10. It happens before
    // the connection below, so construction emits no valueChanged, and before the label reads
    // value().
    m_slider->setValue(0);
    m_slider->setTracking(tracking);

    m_valueLabel = new QLabel(QString::number(value(), 'f', m_decimals), this);

    connect(m_slider, &QSlider::valueChanged, this, &ETSlider::updateValue);

    QBoxLayout* layout = orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                                                       : static_cast<QBoxLayout*>(new QVBoxLayout(this));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    if (!before.isNull()) {
        auto* label = new QLabel(this);
        label->setPixmap(before);
        layout->addWidget(label);
    }
    layout->addWidget(m_slider);
    if (!after.isNull()) {
        auto* label = new QLabel(this);
        label->setPixmap(after);
        layout->addWidget(label);
    }
    layout->addWidget(m_valueLabel);

    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

ETSlider::~ETSlider() = default;

// With scale 100 and offset -1, position 150 shows as 150 / 100 - 1 = 0.5. The scale must not be
// 0.
double ETSlider::shownValue(int position) const
{
    return position / m_scale + m_offset;
}

double ETSlider::value() const
{
    return shownValue(m_slider->value());
}

double ETSlider::minimum() const
{
    return shownValue(m_slider->minimum());
}

void ETSlider::setValue(int position)
{
    m_slider->setValue(position);
}

void ETSlider::setTracking(bool tracking)
{
    m_slider->setTracking(tracking);
}

void ETSlider::setColors(const QColor& start, const QColor& end)
{
    m_startColor = start;
    m_endColor = end;
}

void ETSlider::setBackgroundKind(int kind)
{
    m_kind = kind;
}

// At the end of the range QSlider keeps its value and emits nothing, so no change is reported;
// decrement behaves likewise.
void ETSlider::increment()
{
    m_slider->setValue(m_slider->value() + 1);
}

void ETSlider::decrement()
{
    m_slider->setValue(m_slider->value() - 1);
}

// The label is set before the signals go out, so a receiver finds it up to date. With scale 100
// and offset 0, positions 10 and 90 both send 0 as the integer; a receiver that needs the fraction
// must call value().
void ETSlider::updateValue(int)
{
    const double shown = shownValue(m_slider->value());
    m_valueLabel->setText(QString::number(shown, 'f', m_decimals));
    emit valueChanged();
    emit valueChanged(static_cast<int>(shown));
}

void ETSlider::setTargetHue(int hue)
{
    // The hue slider runs up to 360, which is red again.
    m_endColor = QColor::fromHsv(((hue % 360) + 360) % 360, 255, 255, 255);
    // Paints whatever the kind is, even 0. The start colour is the one from setColors; only the
    // end colour is replaced.
    if (m_orientation == Qt::Horizontal || m_kind == 1)
        paintGradient(AlongSlider);
    else
        paintGradient(BottomToTop);
    m_slider->update();
}

void ETSlider::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    switch (m_kind) {
    case 1:
        paintGradient(AlongSlider);
        break;
    case 2:
    case 3:
    case 4:
        paintGradient(BottomToTop);
        break;
    case 5:
        paintRainbow();
        break;
    case 6:
        if (m_orientation == Qt::Vertical)
            paintGradient(BottomToTop);
        break;
    default:
        break;
    }
}

void ETSlider::paintGradient(GradientDirection direction)
{
    const double w = m_slider->width();
    const double h = m_slider->height();
    // These defaults, top to bottom, remain for a vertical slider with AlongSlider. A horizontal
    // one 200 wide runs from (0, 0) to (200, 0) instead.
    QPointF from(0, 0);
    QPointF to(0, h);
    if (m_orientation == Qt::Horizontal && direction == AlongSlider) {
        to = QPointF(w, 0);
    } else if (direction == BottomToTop) {
        from = QPointF(0, h);
        to = QPointF(0, 0);
    }
    // The same background the widget factories give: a linear gradient as
    // the window brush of every colour group.
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0.0, m_startColor);
    gradient.setColorAt(1.0, m_endColor);
    QPalette palette = m_slider->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Window, QBrush(gradient));
    m_slider->setPalette(palette);
    // Without this the slider, being a child widget, would not fill itself with its window brush
    // and the gradient would stay invisible.
    m_slider->setAutoFillBackground(true);
}

void ETSlider::paintRainbow()
{
    m_slider->setTickInterval(10);
    const int w = m_slider->width();
    const int h = m_slider->height();
    // A slider not laid out yet has no area to paint (and no hue per pixel).
    if (w <= 0 || h <= 0)
        return;
    QPixmap rainbow(w, h);
    rainbow.fill(Qt::transparent);
    QPainter painter(&rainbow);
    if (m_orientation == Qt::Horizontal) {
        // One column for each pixel: at width 180, x = 45 gets hue 90 and the last column, x =
        // 179, gets 358, so 360 is not reached.
        for (int x = 0; x < w; ++x) {
            painter.setPen(QPen(QColor::fromHsv(x * 360 / w, 255, 255, 255)));
            painter.drawLine(x, 0, x, h);
        }
    } else {
        // Hue 0 lies at the bottom and rises upwards. At y = 0 the formula yields 360, which the
        // modulo turns into 0, since fromHsv accepts no 360.
        for (int y = h; y >= 0; --y) {
            painter.setPen(QPen(QColor::fromHsv(((h - y) * 360 / h) % 360, 255, 255, 255)));
            painter.drawLine(0, y, w, y);
        }
    }
    // Painting has to be finished before the pixmap is copied into the brushes.
    painter.end();
    QPalette palette = m_slider->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Window, QBrush(rainbow));
    m_slider->setPalette(palette);
    m_slider->setAutoFillBackground(true);
}
