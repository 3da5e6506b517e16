#include "ETImageListDelegate.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPen>

ETImageListDelegate::ETImageListDelegate(QAbstractItemView* view)
    : QItemDelegate(view)
    , m_highlightColor(QStringLiteral("#fc9e0a"))
{
}

void ETImageListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QItemDelegate::paint(painter, option, index);
    if (!m_highlightColor.isValid())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    // Outlines lie on the pixels of the rectangle's edge (a stroked QRect
    // grows by the pen width, hence the -1).
    const QRect r = option.rect;
    if (option.state & QStyle::State_Selected) {
        painter->setPen(QPen(m_highlightColor, 0));
        for (int inset = 0; inset < 3; ++inset)
            painter->drawRect(r.adjusted(inset, inset, -inset - 1, -inset - 1));
        painter->fillRect(r, QColor(0, 0, 255, 30));
    }
    // The white edge covers the outermost coloured line.
    painter->setPen(QPen(Qt::white, 0));
    painter->drawRect(r.adjusted(0, 0, -1, -1));
    painter->restore();
}
