#include "ETCoupon.h"

#include "ETKeyAccountManager.h"

ETCoupon::ETCoupon()
    : ETProductAbstract(ETKeyAccountManager::instance()->masterKeyAccount(), QStringLiteral("Coupon"))
{
}

ETCoupon::ETCoupon(const ETCoupon& other)
    : ETProductAbstract(other)
    , m_code(other.m_code)
    , m_campaignNumber(other.m_campaignNumber)
    , m_type(other.m_type)
    , m_value(other.m_value)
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
    }
    return *this;
}

ETCoupon::~ETCoupon() = default;

bool ETCoupon::isValid() const
{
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
