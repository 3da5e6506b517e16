/*
 * Lets the standard delegate draw the item and then paints the selection marks and the outline
 * over it, so they lie on top of the icon.
 */
#include "ETTemplateListDelegate.h"

#include <QPainter>

ETTemplateListDelegate::ETTemplateListDelegate(QObject* parent)
    : QItemDelegate(parent)
{
}

void ETTemplateListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    QItemDelegate::paint(painter, option, index);
    const QRect r = option.rect;
    // The view uses one painter for many items; save and restore keep this pen and brush from
    // reaching the next one.
    painter->save();
    painter->setBrush(Qt::NoBrush);
    if (option.state & QStyle::State_Selected) {
        // Three nested one-pixel frames; the white outline drawn last covers
        // the outer one.
        painter->setPen(QColor(QStringLiteral("#fc9e0a")));
        for (int inset = 0; inset < 3; ++inset)
            painter->drawRect(r.adjusted(inset, inset, -inset, -inset));
        QColor veil(Qt::blue);
        // About an eighth of full opacity (30 of 255), so the icon stays visible through it.
        veil.setAlpha(30);
        painter->fillRect(r, veil);
    }
    painter->setPen(Qt::white);
    painter->drawRect(r);
    painter->restore();
}
