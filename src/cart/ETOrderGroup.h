#pragma once

#include "ETAPMPriceKey.h"

#include <QList>
#include <QObject>

class ETOrder;
class ETProductAbstract;

// The cart: one order per key account of the edition and the cart-wide
// order way.
class ETOrderGroup : public QObject
{
    Q_OBJECT

public:
    static ETOrderGroup* instance();

    // The price key of the current order way: (input source, delivery type)
    // with any level and any model.
    ETAPMPriceKey priceKey() const;
    // Whether the order of the key account holds at least one line.
    bool hasItems(int keyAccount) const;

    // The cart's orders, in the order they were added (not owned here).
    void addOrder(ETOrder* order);
    void removeOrder(ETOrder* order);
    QList<ETOrder*> orders() const { return m_orders; }
    // The first order whose key account covers one of the product's
    // product-group bits; null when none does (or without product).
    ETOrder* orderOfItem(const ETProductAbstract* product) const;

private:
    ETOrderGroup();

    int m_inputSource = 0;
    int m_deliveryType = 1;
    QList<ETOrder*> m_orders;
};
