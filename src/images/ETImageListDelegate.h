// Item delegate of the picture lists: the toolkit's item painting, then a
// selected item gets a two-pixel frame in the frame colour ("#fc9e0a") and a
// light blue tint, and every item a white edge. An invalid frame colour
// keeps the toolkit's painting alone.
#pragma once

#include <QColor>
#include <QItemDelegate>

class QAbstractItemView;

class ETImageListDelegate : public QItemDelegate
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
