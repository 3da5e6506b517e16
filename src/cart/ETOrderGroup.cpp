#include "ETOrderGroup.h"

ETOrderGroup* ETOrderGroup::instance()
{
    static ETOrderGroup* group = new ETOrderGroup();
    return group;
}

ETOrderGroup::ETOrderGroup() = default;

ETAPMPriceKey ETOrderGroup::priceKey() const
{
    return ETAPMPriceKey(m_inputSource, m_deliveryType, -1, 7);
}

bool ETOrderGroup::hasItems(int) const
{
    // The cart holds no lines until orders can be filled.
    return false;
}

QSet<ETProductAbstract*> ETOrderGroup::products() const
{
    // The cart holds no lines until orders can be filled.
    return {};
}
