/*
 * Implements a coupon as a product whose price is its own reduction, whatever amount or price key
 * is asked for. The setters fill in the terms, which isValid and bestDiscount then judge.
 */
#include "ETCoupon.h"

#include "ETKeyAccountManager.h"
#include "ETOrder.h"

ETCoupon::ETCoupon()
    : ETProductAbstract(ETKeyAccountManager::instance()->masterKeyAccount(), QStringLiteral("Coupon"))
{
}

// The order pointer is copied as it is, so both coupons refer to the same order and neither
// deletes it.
ETCoupon::ETCoupon(const ETCoupon& other)
    : ETProductAbstract(other)
    , m_code(other.m_code)
    , m_campaignNumber(other.m_campaignNumber)
    , m_type(other.m_type)
    , m_value(other.m_value)
    , m_order(other.m_order)
{
}

ETCoupon& ETCoupon::operator=(const ETCoupon& other)
{
    if (this != &other) {
        ETProductAbstract::operator=(other);
        m_code = other.m_code;
        m_campaignNumber = other.m_campaignNumber;
        m_type = other.m_type;
        m_value = other.m_value;
        m_order = other.m_order;
    }
    return *this;
}

ETCoupon::~ETCoupon() = default;

bool ETCoupon::isValid() const
{
    // The type starts as Value, so a new coupon is invalid only for want of a campaign number.
    return !m_campaignNumber.isNull() && m_type != Unknown;
}

int ETCoupon::price() const
{
    return m_value;
}

int ETCoupon::price(int, const ETAPMPriceKey&) const
{
    return m_value;
}

int ETCoupon::keyAccountProductType() const
{
    return 16;
}

int ETCoupon::bestDiscount(const ETOrder* order, bool) const
{
    if (!isValid() || !order || order->count() == 0)
        return 0;
    return m_value;
}
