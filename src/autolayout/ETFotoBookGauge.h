// A small bar that shows how full a product will be. Up to 1.0 the value is
// the share of the capacity the chosen pictures fill (green on white); above
// it not every picture fits and the bar shows the share that does (green on
// red), telling that the assistant chooses the best pictures. The assistant
// dialog's picture tab shows it upright beside the pool.
#pragma once

#include <QString>
#include <QWidget>

class ETFotoBookGauge : public QWidget
{
    Q_OBJECT

public:
    // Orientation 2 stands the bar upright (20 pixels wide); any other value
    // lays it flat (20 pixels high).
    static constexpr int Vertical = 2;

    ETFotoBookGauge(QWidget* parent, int orientation);

    double value() const { return m_value; }
    // Pictures per capacity: 1.0 is exactly full.
    void setValue(double value);
    QString text() const { return m_text; }
    // A text shown instead of the two default labels; empty for the defaults.
    void setText(const QString& text);
    int orientation() const { return m_orientation; }
    // The label the bar shows for its value.
    QString label() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    int m_orientation;
    double m_value = 0.0;
};
