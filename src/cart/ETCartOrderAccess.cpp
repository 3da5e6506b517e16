#include "ETCartOrderAccess.h"

#include "ETOrder.h" // also the coupon, which the order holds by value
#include "ETOrderGroup.h"

void ETCartOrderAccess::install()
{
    static ETCartOrderAccess access;
    ETOrderAccess::install(&access);
}

void ETCartOrderAccess::applyCoupon(const QDomNode& content, const QString& code)
{
    ETCoupon coupon;
    coupon.setCode(code);
    coupon.readReply(content, QStringLiteral("coupons"));
    ETOrderGroup::instance()->applyCoupon(&coupon);
}
