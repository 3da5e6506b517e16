// Paints a cell of the prints mode's grid as a picture card (a grey-to-white
// background, the line's picture as it will be printed: cut-away parts
// marked, turned, posters padded to their print format; a warning for too
// low a resolution, a strip in the quality colour with product and amount,
// "Opt. aus" when optimisation is off, a frame showing selection) and makes
// the in-cell editor of the line.
#pragma once

#include <QItemDelegate>

class ETOrderItem;

class ETOrderItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit ETOrderItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // The editor lies over the whole cell, which it paints under its
    // controls (the item delegate's own place for an editor is the text
    // area under the decoration).
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // Whether a poster line's picture is padded to the 2:3 print format:
    // product-type flag 32, a product type other than 200 and 300, and a
    // cropping other than 2.
    static bool needsPosterFrame(int productTypeFlag, int productTypeNumber, int cropping);
    // The picture on a white canvas of the 2:3 (or 3:2) format with a red
    // edge, centred on the long side; a picture of that ratio is kept.
    static QImage posterFrame(const QImage& picture);
    // The picture of the line as it is printed: cut-away parts marked,
    // turned, padded for posters.
    static QImage printedImage(const QImage& decoration, const ETOrderItem* line);
    // The font of the labels.
    static QFont labelFont();
};
