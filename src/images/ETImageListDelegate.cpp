#include "ETImageListDelegate.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPen>

ETImageListDelegate::ETImageListDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view)
    , m_highlightColor(QStringLiteral("#fc9e0a"))
{
}

void ETImageListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    QStyleOptionViewItem plain(option);
    // The frame replaces the style's selection fill.
    plain.state &= ~QStyle::State_Selected;
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
    if (!(option.state & QStyle::State_Selected) || !m_highlightColor.isValid())
        return;
    painter->save();
    QPen pen(m_highlightColor);
    pen.setWidth(2);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
    painter->restore();
}
