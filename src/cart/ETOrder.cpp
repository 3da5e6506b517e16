#include "ETOrder.h"

#include "ETOrderItem.h"
#include "ETProductAbstract.h"

ETOrder::ETOrder(int keyAccount, QObject* parent)
    : ETItemContainer(QString::number(keyAccount), 200000 + keyAccount, parent)
    , m_keyAccount(keyAccount)
{
}

ETOrder::~ETOrder() = default;

void ETOrder::containerChanged()
{
    if (m_announce)
        emit itemChanged(this);
}

bool ETOrder::acceptsItem(ETAbstractItem* item, ETAbstractItem*)
{
    auto* line = qobject_cast<ETOrderItem*>(item);
    if (!line || !line->product() || itemList()->contains(item))
        return false;
    return line->product()->keyAccount() == m_keyAccount;
}
