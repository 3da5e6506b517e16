#include "ETOrderGroup.h"

#include "ETKeyAccountManager.h"
#include "ETOrder.h"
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
