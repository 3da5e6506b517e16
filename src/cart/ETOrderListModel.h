// The lines of one cart order as a list model for the prints mode's grid:
// row r is line r; a line's picture at the icon size, its quality as tool
// tip, its amount (role 64), its product's name (65) and the line itself
// (66). A DVD line is a row without data. Bulk changes of product, amount
// or cropping announce one change over all rows.
#pragma once

#include "ETImageCacheSizeDescription.h"
#include "ETImageList.h"
#include "ETOrder.h"
#include "ETOrderItem.h"

#include <QAbstractListModel>
#include <QPointer>

class ETImage;

class ETOrderListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        AmountRole = 64,
        ProductNameRole = 65,
        OrderItemRole = 66,
    };

    ETOrderListModel();
    ~ETOrderListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    ETOrder* order() const { return m_order; }
    // Binds the model to another order and resets it.
    void setOrder(ETOrder* order);
    QSize iconSize() const { return QSize(m_iconWidth, m_iconHeight); }

    // Adds the pictures as lines of the prints mode's current product,
    // amount and cropping (nothing without one); the pictures an image
    // editor saved may first lose the lab's correction.
    void addImages(const ETImageList& pictures);
    // Change every line of the list; one announcement over all rows.
    void setProduct(const QList<ETOrderItem*>& lines, ETProductAbstract* product);
    void setCropping(const QList<ETOrderItem*>& lines, ETCropType cropping);
    void setAmount(const QList<ETOrderItem*>& lines, int amount);
    // The order removes and deletes the lines.
    void removeOrderItems(const QList<ETOrderItem*>& lines);
    // Removes every line that orders the picture itself (its file was
    // deleted); lines of pictures edited from it keep their own file.
    void removeLinesOfPicture(ETImage* picture);
    QList<ETOrderItem*> orderItems(const QModelIndexList& indexes) const;
    ETOrderItem* orderItem(const QModelIndex& index) const;
    // Edits the line's picture in the photo viewer; an edited image becomes
    // a new picture of the line.
    void editPicture(const QModelIndex& index);
    // Adds a line of the picture as edited for the order alone: the edited
    // image becomes a new picture made from the original, whose file stays
    // as it is.
    void addEditedPicture(ETImage* original, const QImage& edited, int colourEffect);

public slots:
    void resizeIcons(int newSize);
    void imageDataChanged(ETImage* picture, ETImageCacheSizeDescription sizeClass);
    void orderItemChanged(ETOrderItem* line);

private:
    void announceAllRows();
    QList<ETOrderItem*> lines() const;
    // A new picture of the edited image, made from the original.
    ETImage* makeEditedPicture(ETImage* original, const QImage& edited, int colourEffect);

    QPointer<ETOrder> m_order;
    int m_iconWidth = 100;
    int m_iconHeight = 100;
};
