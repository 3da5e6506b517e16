#include "ETOrderGroup.h"

#include "ETKeyAccountManager.h"
#include "ETOrder.h"
#include "ETOrderItem.h"
#include "ETOrderableItem.h"
#include "ETProductAbstract.h"

ETOrderGroup* ETOrderGroup::instance()
{
    static ETOrderGroup* group = new ETOrderGroup();
    return group;
}

ETOrderGroup::ETOrderGroup()
{
    // The items write the archive number of the order that serves them.
    ETOrderableItem::setArchiveLookup([](const ETProductAbstract* product) {
        const ETOrder* order = ETOrderGroup::instance()->orderOfItem(product);
        return order ? order->archive() : 0;
    });
}

ETAPMPriceKey ETOrderGroup::priceKey() const
{
    return ETAPMPriceKey(m_inputSource, m_deliveryType, -1, 7);
}

int ETOrderGroup::itemCount() const
{
    int sum = 0;
    for (int count : m_itemCounts)
        sum += count;
    return sum;
}

int ETOrderGroup::itemCountOfProductGroup(int productGroup) const
{
    return m_itemCounts.value(productGroup, 0);
}

void ETOrderGroup::addItems(int productGroup, int count)
{
    m_itemCounts[productGroup] = qMax(0, m_itemCounts.value(productGroup, 0) + count);
}

bool ETOrderGroup::containsGroup(int productGroup) const
{
    return itemCountOfProductGroup(productGroup) > 0;
}

bool ETOrderGroup::standardOrderFilled() const
{
    return itemCountOfProductGroup(128) > 0;
}

void ETOrderGroup::convertPremiumToStandard()
{
    addItems(128, m_itemCounts.take(1));
}

void ETOrderGroup::convertStandardToPremium()
{
    addItems(1, m_itemCounts.take(128));
}

void ETOrderGroup::removeAll()
{
    m_itemCounts.clear();
}

void ETOrderGroup::updateOrders()
{
    // The orders hold no priced lines yet; nothing to recompute.
}

bool ETOrderGroup::hasItems(int) const
{
    // The cart holds no lines until orders can be filled.
    return false;
}

void ETOrderGroup::addOrder(ETOrder* order)
{
    if (order && !m_orders.contains(order))
        m_orders.append(order);
}

void ETOrderGroup::removeOrder(ETOrder* order)
{
    m_orders.removeAll(order);
}

ETOrder* ETOrderGroup::orderOfItem(const ETProductAbstract* product) const
{
    if (!product)
        return nullptr;
    const int groups = product->keyAccountProductType();
    for (ETOrder* order : m_orders) {
        if (ETKeyAccountManager::instance()->productType(order->keyAccount()) & groups)
            return order;
    }
    return nullptr;
}

ETOrder* ETOrderGroup::orderOfProductGroup(int productGroup) const
{
    for (ETOrder* order : m_orders) {
        if (ETKeyAccountManager::instance()->productType(order->keyAccount()) & productGroup)
            return order;
    }
    return nullptr;
}

ETOrder* ETOrderGroup::orderForProductType(int keyAccount) const
{
    for (ETOrder* order : m_orders) {
        if (order->keyAccount() == keyAccount)
            return order;
    }
    return nullptr;
}

QSet<ETProductAbstract*> ETOrderGroup::products() const
{
    QSet<ETProductAbstract*> products;
    for (ETOrder* order : m_orders) {
        const QList<ETOrderItem*> lines = ETOrderItem::orderItems(*order->itemList());
        for (const ETOrderItem* line : lines) {
            if (line->product())
                products.insert(line->product());
        }
    }
    return products;
}
