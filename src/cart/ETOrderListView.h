// The prints mode's grid of cart lines: an icon view of the lines of one
// order, painted and edited in place by the cart line delegate; pictures
// dropped on it become lines of the prints mode's current product.
#pragma once

#include "ETOrderItemDelegate.h"

#include <QListView>

class ETOrderItem;
class ETOrderListModel;

class ETOrderListView : public QListView
{
    Q_OBJECT

public:
    explicit ETOrderListView(QWidget* parent = nullptr);
    ~ETOrderListView() override;

    // The lines of the selected cells.
    QList<ETOrderItem*> selectedOrderItems() const;
    QModelIndexList selectedIndexes() const override;
    ETOrderItemDelegate* orderItemDelegate() { return &m_delegate; }

signals:
    void somethingSelected(bool on);

public slots:
    // Edits the cell's picture in the photo viewer.
    void edit(const QModelIndex& index);
    void checkSelection();
    void removeSelectedOrderItems();

protected:
    // The view's own edit(index, trigger, event) stays as the toolkit has it.
    using QListView::edit;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    ETOrderListModel* orderListModel() const;

    ETOrderItemDelegate m_delegate;
};
