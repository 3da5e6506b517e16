#pragma once

#include "ETAPMPriceKey.h"
#include "ETProductAbstract.h"

#include <QDomNode>
#include <QList>
#include <QPointer>
#include <QString>

#include <algorithm>

class ETOrder;

// A coupon the customer types in the order wizard, with the terms the lab's
// coupon check answers: a fixed amount, a percentage or free pieces, under
// conditions (the articles it applies to, a least order value). It computes
// the discount it grants on an order of the cart for a price key; the cart
// assigns it to the order on which it saves most. The coupon is a product of
// the master key account ("Coupon", without article data), so that it can
// stand in a bill like any article, and a value: an order of the cart holds
// one, the coupon-check action its own copy. Its price is a reduction: 0 or
// a negative number of cents, never more than the order's value it counts.
class ETCoupon : public ETProductAbstract
{
public:
    // Coupon types of the lab's reply.
    enum Type { Value = 0, Percent = 1, Quantity = 2, Unknown = 3 };

    ETCoupon();
    ETCoupon(const ETCoupon& other);
    ETCoupon& operator=(const ETCoupon& other);
    ~ETCoupon() override;

    // A campaign number is known and the type is one the program handles.
    bool isValid() const override;
    // The discount on the assigned order under the cart's current order
    // way; 0 without an order (also once the order is gone).
    int price() const override;
    // The discount on the assigned order under the key; 0 without an order.
    int price(int amount, const ETAPMPriceKey& key) const override;
    using ETProductAbstract::price;
    // Coupons form a product group of their own (16).
    int keyAccountProductType() const override;

    QString code() const { return m_code; }
    void setCode(const QString& code) { m_code = code; }
    QString campaignNumber() const { return m_campaignNumber; }
    void setCampaignNumber(const QString& number) { m_campaignNumber = number; }
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    // The amount of a value coupon in cents; amounts below 0 count as 0.
    int value() const { return m_value; }
    void setValue(int cents) { m_value = std::max(cents, 0); }
    int percent() const { return m_percent; }
    int freeQuantity() const { return m_freeQuantity; }
    // The pieces to pay before free ones are granted: the least quantity
    // minus the free quantity.
    int paidQuantity() const { return m_paidQuantity; }
    // The least condition total for which the coupon applies.
    int minimumPrice() const { return m_minimumPrice; }
    // The articles the conditions name; empty: every article counts.
    QList<int> articleIds() const { return m_articleIds; }

    // Reads the terms of a coupon-check reply: the child of parent named
    // childName, and in it the element "coupon". The terms read before are
    // dropped; the code stays.
    void readReply(const QDomNode& parent, const QString& childName);

    // The cart order the coupon is assigned to; null until then and once
    // the order is deleted.
    ETOrder* order() const;
    void setOrder(ETOrder* order);

    // The order's bill under the key restricted to the conditions' articles:
    // positions plus the delivery charge when the conditions name the
    // delivery article (any when they name none), at least 0.
    int conditionTotal(ETOrder* order, const ETAPMPriceKey& key) const;
    // The reduction (0 or negative) the coupon grants on the order under
    // the key: 0 below the least order value, never more than the
    // condition total.
    int discount(ETOrder* order, const ETAPMPriceKey& key) const;
    // The lowest discount over the order ways: with allWays online and CD
    // each with either delivery type, else the cart's input source with the
    // delivery part 1 when the cart's pay method is not 0.
    int bestDiscount(ETOrder* order, bool allWays) const;

private:
    // What the free pieces (and, when the conditions name it, the delivery
    // charge) are worth on the order under the cart's price key.
    qint64 quantityAmount(ETOrder* order) const;

    QString m_code;
    QString m_campaignNumber;
    QPointer<ETOrder> m_order;
    int m_type = Value;
    QList<int> m_articleIds;
    int m_value = 0;
    int m_freeQuantity = 0;
    int m_paidQuantity = 0;
    int m_percent = 0;
    int m_minimumPrice = 0;
};
