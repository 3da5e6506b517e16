#pragma once

#include "ETAPMPriceKey.h"

#include <QList>
#include <QObject>
#include <QMap>
#include <QSet>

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
    // The order way's input source (1: an order on CD) and delivery type.
    void setOrderWay(int inputSource, int deliveryType)
    {
        m_inputSource = inputSource;
        m_deliveryType = deliveryType;
    }

    // The number of items of all orders.
    int itemCount() const;
    // Items of the order of a product group (a single product-group flag).
    int itemCountOfProductGroup(int productGroup) const;
    // Adds items to the order of a product group (negative counts remove).
    void addItems(int productGroup, int count);
    // Whether the cart holds premium-photo items (product group 1).
    bool containsGroup(int productGroup) const;
    // Whether the standard-photo order (product group 128) holds items.
    bool standardOrderFilled() const;
    // Moves every premium-photo item into the standard-photo order, and back.
    void convertPremiumToStandard();
    void convertStandardToPremium();

    // Every order runs its update (after a price update).
    void updateOrders();

public slots:
    // Empties the cart.
    void removeAll();

public:
    // Whether the order of the key account holds at least one line.
    bool hasItems(int keyAccount) const;

    // The cart's orders, in the order they were added (not owned here).
    void addOrder(ETOrder* order);
    void removeOrder(ETOrder* order);
    QList<ETOrder*> orders() const { return m_orders; }
    // The first order whose key account covers one of the product's
    // product-group bits; null when none does (or without product).
    ETOrder* orderOfItem(const ETProductAbstract* product) const;
    // The first order whose key account has the product-group flag; null
    // when none has.
    ETOrder* orderOfProductGroup(int productGroup) const;
    // The order of the key account; null when the cart has none.
    ETOrder* orderForProductType(int keyAccount) const;
    // The id of the chosen payment method (the third value of the order
    // way); 0 before one is chosen.
    int paymentMethod() const { return m_paymentMethod; }
    void setPaymentMethod(int id) { m_paymentMethod = id; }
    // The products of the items of all orders of the cart.
    QSet<ETProductAbstract*> products() const;

private:
    ETOrderGroup();

    // Item count per product group.
    QMap<int, int> m_itemCounts;
    int m_inputSource = 0;
    int m_deliveryType = 1;
    QList<ETOrder*> m_orders;
    int m_paymentMethod = 0;
};
