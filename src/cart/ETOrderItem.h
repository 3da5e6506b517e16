// A cart line: one orderable item as a product in an amount. It announces
// the item's changes and its own as changed(this); a change of amount
// makes its order re-announce the prices.
#pragma once

#include "ETAbstractItem.h"
#include "ETImageCacheSizeDescription.h"
#include "ETItemList.h"

#include <QList>
#include <QPointer>

class ETOrder;
class ETOrderableItem;
class ETProductAbstract;

class ETOrderItem : public ETAbstractItem
{
    Q_OBJECT

public:
    // The line does not own the item; a null product becomes the
    // catalogue's null product.
    ETOrderItem(ETOrderableItem* item, ETProductAbstract* product, int amount);
    ~ETOrderItem() override;

    // The elements of a list that are cart lines, in order.
    static QList<ETOrderItem*> orderItems(const ETItemList& items);

    ETOrderableItem* orderableItem() const;
    ETProductAbstract* product() const { return m_product; }
    int amount() const { return m_amount; }
    // The cart's order of the product's key account when the line was made;
    // null outside the cart.
    ETOrder* order() const;

    bool containsItem(int id) override;
    QImage image() override;
    QImage image(const QSize& size) override;

public slots:
    void setAmount(int amount);

signals:
    void changed(ETOrderItem* line);

private:
    void updateItem();
    void announceChange();

    QPointer<ETOrderableItem> m_item;
    ETProductAbstract* m_product = nullptr;
    int m_amount = 1;
    QPointer<ETOrder> m_order;
};
