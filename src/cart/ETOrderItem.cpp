#include "ETOrderItem.h"

#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderableItem.h"
#include "ETProductAbstract.h"

ETOrderItem::ETOrderItem(ETOrderableItem* item, ETProductAbstract* product, int amount)
    : ETAbstractItem(item ? item->visibleDescription() : QString(), -1, nullptr, "OrderItem")
    , m_item(item)
    , m_product(product ? product : ETProductAbstract::nullProduct())
    , m_amount(amount)
{
    if (item) {
        connect(item, &ETOrderableItem::changed, this, &ETOrderItem::updateItem);
        connect(item, &ETOrderableItem::imageDataChanged, this, &ETOrderItem::updateItem, Qt::QueuedConnection);
    }
    m_order = ETOrderGroup::instance()->orderForKeyAccount(m_product->keyAccount());
}

ETOrderItem::~ETOrderItem() = default;

QList<ETOrderItem*> ETOrderItem::orderItems(const ETItemList& items)
{
    QList<ETOrderItem*> lines;
    for (ETAbstractItem* item : items) {
        if (auto* line = qobject_cast<ETOrderItem*>(item))
            lines.append(line);
    }
    return lines;
}

ETOrderableItem* ETOrderItem::orderableItem() const
{
    return m_item.data();
}

ETOrder* ETOrderItem::order() const
{
    return m_order.data();
}

void ETOrderItem::setAmount(int amount)
{
    if (amount == m_amount)
        return;
    m_amount = amount;
    announceChange();
    if (m_order)
        m_order->internalUpdate();
}

bool ETOrderItem::containsItem(int id)
{
    return id == this->id() || (m_item && m_item->containsItem(id));
}

QImage ETOrderItem::image()
{
    return m_item ? m_item->image() : QImage();
}

QImage ETOrderItem::image(const QSize& size)
{
    return m_item ? m_item->image(size) : QImage();
}

void ETOrderItem::updateItem()
{
    announceChange();
}

void ETOrderItem::announceChange()
{
    emit changed(this);
    emit itemChanged(this);
}
