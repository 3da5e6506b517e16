// A cart line: one orderable item as a product in a quantity. It announces
// the item's changes as its own.
#pragma once

#include "ETAbstractItem.h"
#include "ETImageCacheSizeDescription.h"
#include "ETItemList.h"

#include <QList>
#include <QPointer>

class ETOrderableItem;
class ETProductAbstract;

class ETOrderItem : public ETAbstractItem
{
    Q_OBJECT

public:
    // The line does not own the item.
    ETOrderItem(ETOrderableItem* item, ETProductAbstract* product, int quantity);
    ~ETOrderItem() override;

    // The elements of a list that are cart lines, in order.
    static QList<ETOrderItem*> orderItems(const ETItemList& items);

    ETOrderableItem* orderableItem() const;
    ETProductAbstract* product() const { return m_product; }
    int quantity() const { return m_quantity; }
    void setQuantity(int quantity);

    bool containsItem(int id) override;
    QImage image() override;
    QImage image(const QSize& size) override;

private:
    void itemDataChanged();

    QPointer<ETOrderableItem> m_item;
    ETProductAbstract* m_product = nullptr;
    int m_quantity = 1;
};
