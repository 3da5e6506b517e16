#pragma once

#include <QItemDelegate>

// Draws a template icon of the choosers: the selected one gets an orange
// frame and a light blue veil, every item a white outline.
class ETTemplateListDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit ETTemplateListDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
