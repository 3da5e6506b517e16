#pragma once

#include "ETTemplateConfig.h"

#include <QWidget>

// A field of 12 x 3 colour cells (hues in steps of 30 degrees, three
// saturations) from which the user picks the recolouring of a multicolour
// template. Collapsed (height 0) until enabled.
class ETColorSelectionWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ETColorSelectionWidget(QWidget* parent);
    ~ETColorSelectionWidget() override;

    static constexpr int Columns = 12;
    static constexpr int Rows = 3;

    int selectedRow() const { return m_selectedRow; }
    int selectedColumn() const { return m_selectedColumn; }

    // The colour of a cell.
    static QColor cellColor(int column, int row);

signals:
    // The hue (degrees) and fading of the chosen cell; (-1, -1) for none.
    void configSelected(const ETTemplateConfig& config);

public slots:
    // Opens (height 50) or collapses the field; the selection returns to the
    // first cell, reported as hue 0 fading 0, or as (-1, -1) when collapsed.
    void enableColorSelection(bool enabled);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_selectedRow = 0;
    int m_selectedColumn = 0;
};
