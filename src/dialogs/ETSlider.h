#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

class QLabel;
class QSlider;

// A slider for one picture-correction value: the inner slider's integer
// position is shown as a decimal number mapped into a floating-point range
// (shown value = position / scale + offset), with optional pictures before
// and after the slider and a painted background that previews what the
// value does.
//
// Background kinds: 0 none; 1 a gradient along the slider (left to right,
// or top to bottom); 2, 3, 4 a gradient from the bottom (start colour) to
// the top (end colour); 5 a rainbow of hues; 6 as 2 when vertical, none when
// horizontal. The background is painted when the widget is resized, not
// when the kind or the colours change.
class ETSlider : public QWidget
{
    Q_OBJECT

public:
    ETSlider(int minimum, int maximum, Qt::Orientation orientation, QWidget* parent, double scale = 1.0,
             double offset = 0.0, int decimals = 0, const QPixmap& before = QPixmap(),
             const QPixmap& after = QPixmap(), bool tracking = true);
    ~ETSlider() override;

    // The shown value: position / scale + offset.
    double value() const;
    // The shown value of the raw minimum.
    double minimum() const;
    // Sets the raw position, not the shown value.
    void setValue(int position);
    // Without tracking, the value is reported when the handle is released.
    void setTracking(bool tracking);

    void setColors(const QColor& start, const QColor& end);
    void setBackgroundKind(int kind);

public slots:
    void increment();
    void decrement();
    // Shows the inner slider's position and reports it.
    void updateValue(int position);
    // The end colour becomes the fully saturated hue and the gradient is
    // painted at once.
    void setTargetHue(int hue);

signals:
    void valueChanged();
    // The shown value truncated toward zero.
    void valueChanged(int value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum GradientDirection { AlongSlider, BottomToTop };
    void paintGradient(GradientDirection direction);
    void paintRainbow();
    double shownValue(int position) const;

    int m_kind = 0;
    QColor m_startColor;
    QColor m_endColor;
    QSlider* m_slider = nullptr;
    QLabel* m_valueLabel = nullptr;
    double m_scale;
    double m_offset;
    int m_decimals;
    Qt::Orientation m_orientation;
};
