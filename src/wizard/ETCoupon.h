#pragma once

#include "ETAPMPriceKey.h"
#include "ETProductAbstract.h"

#include <QString>

#include <algorithm>

class ETOrder;

// A coupon of the order wizard as a product of the master key account
// ("Coupon", without article data), so that it can stand in a bill like any
// article. Coupons are values: an order of the cart holds one by value.
// The terms the lab answers (type, amount) and the discount they grant on
// an order of the cart build on this class.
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
    // The reduction (0 or a negative number of cents) under the cart's
    // current order way; 0 without a value.
    int price() const override;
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
    // The reduction the coupon grants, in cents (0 or negative).
    int value() const { return m_value; }
    void setValue(int cents) { m_value = std::min(cents, 0); }

    // The discount (0 or negative, in cents) the coupon grants on an order
    // of the cart, under the current order way or, with allWays, the best
    // of every order way. A valid coupon grants its value on an order with
    // lines.
    int bestDiscount(const ETOrder* order, bool allWays) const;
    // The cart order the coupon was applied to; null until then.
    ETOrder* order() const { return m_order; }
    void setOrder(ETOrder* order) { m_order = order; }

private:
    QString m_code;
    QString m_campaignNumber;
    int m_type = Value;
    int m_value = 0;
    ETOrder* m_order = nullptr;
};
