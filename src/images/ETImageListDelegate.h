// Item delegate of icon lists: draws the item as usual and a frame around a
// selected item in the highlight colour (orange by default). An invalid
// highlight colour draws no frame.
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

class QAbstractItemView;

class ETImageListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ETImageListDelegate(QAbstractItemView* view);

    QColor highlightColor() const { return m_highlightColor; }
    void setHighlightColor(const QColor& color) { m_highlightColor = color; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QColor m_highlightColor;
};
