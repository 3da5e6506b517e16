#pragma once

#include <QComboBox>

class QIntValidator;

// The font-size choice of the text tools: an editable box listing the
// standard sizes within a range. A click into its field gives it the
// keyboard, so that a typed size goes into the box and never into the text
// being edited; Return applies the typed size, listed or not; a size
// beyond the range becomes the nearest one within it, and a tip at the
// field says so; the box's tool tip names the largest size. Each entry carries its size in the editor's internal units (points
// x 2.36, truncated).
class ETFontSizeBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ETFontSizeBox(QWidget* parent);
    ~ETFontSizeBox() override;

    // Points to internal units and back.
    static constexpr double InternalUnitsPerPoint = 2.36;

signals:
    void fontSizeChanged(int size);
    // A size (points, as text) picked from the list or typed and confirmed
    // with Return.
    void sizeChosen(const QString& size);

public slots:
    // Shows the size in the field; the list selection stays.
    void setFontSize(int size);
    // Refills the list with the sizes from minimum to maximum (points).
    void setRange(int minimum, int maximum);
    // setRange with both bounds converted from internal units to points.
    void setRangeInternalSizes(int minimum, int maximum);
    // setRange with the current minimum.
    void setMaximumSize(int maximum);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QIntValidator* m_validator = nullptr;
};
