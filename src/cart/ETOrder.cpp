#include "ETOrder.h"

#include "ETKeyAccountManager.h"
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

int ETOrder::keyAccountProductType() const
{
    return ETKeyAccountManager::instance()->productType(m_keyAccount);
}

QMap<ETProductAbstract*, int> ETOrder::amountsPerProduct()
{
    QMap<ETProductAbstract*, int> amounts;
    const QList<ETOrderItem*> lines = ETOrderItem::orderItems(*itemList());
    for (const ETOrderItem* line : lines) {
        if (line->product())
            amounts[line->product()] += line->quantity();
    }
    return amounts;
}
