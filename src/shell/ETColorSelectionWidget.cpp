/*
 * Paints a grid of colour cells and turns a mouse press into the hue and row of the cell under it.
 * Painting and hit testing derive the cell size from the widget's size by the same integer
 * division, so the two must be changed together. The selection is kept as column and row and goes
 * out through configSelected.
 */
#include "ETColorSelectionWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSizePolicy>

#include <algorithm>

ETColorSelectionWidget::ETColorSelectionWidget(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(120, 60);
    // Overrides the minimum height of 60 set just before; the minimum width of 120, ten pixels a
    // column, stays.
    setFixedHeight(0);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

ETColorSelectionWidget::~ETColorSelectionWidget() = default;

QColor ETColorSelectionWidget::cellColor(int column, int row)
{
    // Saturation 250, 200, 100 for the rows: 300 - 50 * 2^row.
    return QColor::fromHsv(30 * column, 300 - 50 * (1 << row), 250);
}

void ETColorSelectionWidget::enableColorSelection(bool enabled)
{
    setFixedHeight(enabled ? 50 : 0);
    m_selectedRow = 0;
    m_selectedColumn = 0;
    update();
    emit configSelected(enabled ? ETTemplateConfig(0, 0) : ETTemplateConfig(-1, -1));
}

void ETColorSelectionWidget::paintEvent(QPaintEvent*)
{
    // The division drops the remainder: a height of 50 gives rows of 16 pixels, so about two
    // pixels at the bottom stay unpainted.
    const int cellWidth = width() / Columns;
    const int cellHeight = height() / Rows;
    QPainter painter(this);
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const QColor color = cellColor(column, row);
            const QRect cell(column * cellWidth, row * cellHeight, cellWidth, cellHeight);
            painter.setPen(color);
            painter.setBrush(color);
            painter.drawRect(cell);
        }
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle one pixel larger than its size, so the 1 taken off keeps
    // the frame inside its cell.
    painter.drawRect(m_selectedColumn * cellWidth, m_selectedRow * cellHeight, cellWidth - 1, cellHeight - 1);
}

void ETColorSelectionWidget::mousePressEvent(QMouseEvent* event)
{
    const int cellWidth = width() / Columns;
    const int cellHeight = height() / Rows;
    event->accept();
    // A collapsed field has no cells to hit.
    if (cellWidth <= 0 || cellHeight <= 0)
        return;
    const QPoint position = event->position().toPoint();
    // Presses in the remainder strip count for the last cell: at width 125 the cells are 10 wide,
    // and x = 123 gives 12, limited to 11.
    m_selectedColumn = std::clamp(position.x() / cellWidth, 0, Columns - 1);
    m_selectedRow = std::clamp(position.y() / cellHeight, 0, Rows - 1);
    emit configSelected(ETTemplateConfig(30 * m_selectedColumn, m_selectedRow));
    update();
}
