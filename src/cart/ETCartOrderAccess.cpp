#include "ETCartOrderAccess.h"

#include "ETAPMBill.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"

#include <QDomElement>

void ETCartOrderAccess::install()
{
    static ETCartOrderAccess access;
    ETOrderAccess::install(&access);
}

int ETCartOrderAccess::keyAccount(const ETOrder* order) const
{
    return order ? order->keyAccount() : 0;
}

QString ETCartOrderAccess::title(const ETOrder* order) const
{
    return order ? order->subjectOfFotoIndex() : QString();
}

void ETCartOrderAccess::announcePrices(ETOrder* order)
{
    if (order)
        order->internalUpdate();
}

bool ETCartOrderAccess::couponIsValid(const ETOrder* order) const
{
    return order && order->coupon().isValid();
}

QString ETCartOrderAccess::couponCode(const ETOrder* order) const
{
    return order ? order->coupon().code() : QString();
}

QString ETCartOrderAccess::couponCampaign(const ETOrder* order) const
{
    return order ? order->coupon().campaignNumber() : QString();
}

QList<int> ETCartOrderAccess::lineAmounts(const ETOrder* order) const
{
    QList<int> amounts;
    if (order) {
        for (const ETOrderItem* line : order->orderItems())
            amounts << line->amount();
    }
    return amounts;
}

void ETCartOrderAccess::writeLine(ETOrder* order, int line, QDomDocument& document, QDomNode& root, int index,
                                  ETAPMBill* bill)
{
    const QList<ETOrderItem*> lines = order ? order->orderItems() : QList<ETOrderItem*>();
    if (line >= 0 && line < lines.size())
        lines.at(line)->writeOrderData(document, root, index, bill);
}

std::unique_ptr<ETAPMBill> ETCartOrderAccess::bill(ETOrder* order)
{
    return order ? std::make_unique<ETAPMBill>(order) : std::make_unique<ETAPMBill>();
}

QString ETCartOrderAccess::exportLogin(const ETOrder*) const
{
    // No line of this program carries a picture-service export record.
    return QString();
}

QString ETCartOrderAccess::exportSessionId(const ETOrder*) const
{
    return QString();
}

int ETCartOrderAccess::payMethod() const
{
    return ETOrderGroup::instance()->payMethod();
}

int ETCartOrderAccess::inputSource() const
{
    return ETOrderGroup::instance()->inputSource();
}

int ETCartOrderAccess::deliveryType() const
{
    return ETOrderGroup::instance()->deliveryType();
}

bool ETCartOrderAccess::needsShippingAddress() const
{
    return ETOrderGroup::instance()->needsShippingAddress();
}

void ETCartOrderAccess::applyCoupon(const QDomNode& content, const QString& code)
{
    ETCoupon coupon;
    coupon.setCode(code);
    coupon.readReply(content, QStringLiteral("coupons"));
    ETOrderGroup::instance()->applyCoupon(&coupon);
}
