/*
 * Turns the lab's reply into coupon terms and computes from them what an order is reduced by.
 * readReply fills the terms; discount then checks the least order value against conditionTotal,
 * works out an amount by type and limits it to that total. Both price methods go through discount
 * for the assigned order, and bestDiscount compares its results over several price keys. Amounts
 * are positive while being calculated and turn negative only when discount returns.
 */
#include "ETCoupon.h"

#include "ETAPMBill.h"
#include "ETKeyAccountManager.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"

#include <QDebug>
#include <QDomElement>

#include <algorithm>

namespace {

// A numeric attribute of the reply; missing, not a number or below 0 reads
// as 0, so that a coupon never raises a price.
int etCouponAmount(const QDomElement& element, const QString& name)
{
    bool ok = false;
    const int value = element.attribute(name).toInt(&ok, 10);
    // Only whole numbers parse: "250" gives 250, while "12.5" fails and "-50" is raised, so both
    // give 0.
    return ok ? std::max(value, 0) : 0;
}

} // namespace

ETCoupon::ETCoupon()
    : ETProductAbstract(ETKeyAccountManager::instance()->masterKeyAccount(), QStringLiteral("Coupon"))
{
}

// A copy refers to the same assigned order as its source; the pointer is guarded and does not own
// the order.
ETCoupon::ETCoupon(const ETCoupon& other) = default;
ETCoupon& ETCoupon::operator=(const ETCoupon& other) = default;
ETCoupon::~ETCoupon() = default;

bool ETCoupon::isValid() const
{
    // A new coupon already has the type Value, so it is the null campaign number that keeps it
    // invalid until one is read or set.
    return !m_campaignNumber.isNull() && m_type != Unknown;
}

int ETCoupon::price() const
{
    ETOrder* assigned = order();
    return assigned ? bestDiscount(assigned, false) : 0;
}

int ETCoupon::price(int, const ETAPMPriceKey& key) const
{
    ETOrder* assigned = order();
    return assigned ? discount(assigned, key) : 0;
}

int ETCoupon::keyAccountProductType() const
{
    return 16;
}

ETOrder* ETCoupon::order() const
{
    return m_order.data();
}

void ETCoupon::setOrder(ETOrder* order)
{
    m_order = order;
}

void ETCoupon::readReply(const QDomNode& parent, const QString& childName)
{
    m_campaignNumber = QString();
    m_articleIds.clear();
    // The type is not reset here because every branch below assigns it.
    m_value = m_freeQuantity = m_paidQuantity = m_percent = m_minimumPrice = 0;

    const QDomElement coupon = parent.firstChildElement(childName).firstChildElement(QStringLiteral("coupon"));
    const QString type = coupon.attribute(QStringLiteral("type"));
    if (type == QLatin1String("value")) {
        m_type = Value;
    } else if (type == QLatin1String("percent")) {
        m_type = Percent;
    } else if (type == QLatin1String("quantity")) {
        m_type = Quantity;
    } else {
        m_type = Unknown;
        qWarning().noquote().nospace() << QStringLiteral("Unbekannter Gutscheintyp: %1").arg(type);
    }
    m_minimumPrice = etCouponAmount(coupon, QStringLiteral("minimum_price"));
    // Leaving here keeps the campaign number null and the article list empty, so isValid is false.
    if (m_type == Unknown)
        return;

    switch (m_type) {
    case Percent:
        m_percent = etCouponAmount(coupon, QStringLiteral("price"));
        break;
    case Value:
        m_value = etCouponAmount(coupon, QStringLiteral("price"));
        break;
    case Quantity:
        m_freeQuantity = etCouponAmount(coupon, QStringLiteral("free_quantity"));
        // With a minimum quantity of 3 and 1 free piece, 2 pieces have to be paid.
        m_paidQuantity = etCouponAmount(coupon, QStringLiteral("minimum_quantity")) - m_freeQuantity;
        break;
    default:
        break;
    }
    // A missing attribute leaves the number null: the coupon is not valid.
    if (coupon.hasAttribute(QStringLiteral("campaign_no")))
        m_campaignNumber = coupon.attribute(QStringLiteral("campaign_no"));

    for (QDomElement condition = coupon.firstChildElement(QStringLiteral("condition")); !condition.isNull();
         condition = condition.nextSiblingElement(QStringLiteral("condition"))) {
        const int articleId = condition.attribute(QStringLiteral("art_id")).toInt();
        // A missing or non-numeric id converts to 0 and is skipped.
        if (articleId != 0)
            m_articleIds.append(articleId);
    }
}

int ETCoupon::conditionTotal(ETOrder* order, const ETAPMPriceKey& key) const
{
    if (!order)
        return 0;
    ETAPMBill bill(order, key);
    bill.restrictToArticles(m_articleIds);
    return bill.subtotal();
}

qint64 ETCoupon::quantityAmount(ETOrder* order) const
{
    // The order must not be null; discount has checked that before it calls this.
    ETAPMBill bill(order, ETOrderGroup::instance()->priceKey());
    const int deliveryArticle = bill.transferArticleId();
    // The delivery charge is taken from the bill before it is restricted. It counts only if the
    // conditions name the delivery article, so an empty list adds nothing here.
    qint64 amount = deliveryArticle != 0 && m_articleIds.contains(deliveryArticle) ? bill.transferPrice() : 0;
    bill.restrictToArticles(m_articleIds);
    bill.removeAddOns();
    const qint64 pieces = bill.totalQuantity();
    // The sum is the minimum quantity again. With 2 paid and 1 free, 2 pieces grant nothing, while
    // 3 or 5 pieces grant 1: the free pieces are given once, not for each full set.
    if (pieces > 0 && pieces >= qint64(m_paidQuantity) + m_freeQuantity) {
        const qint64 freePieces = std::min<qint64>(pieces - m_paidQuantity, m_freeQuantity);
        // Every free piece is valued at the price of the restricted bill's first line, even if
        // other lines cost more or less.
        if (freePieces > 0)
            amount += freePieces * bill.firstLinePrice();
    }
    return amount;
}

int ETCoupon::discount(ETOrder* order, const ETAPMPriceKey& key) const
{
    if (!order)
        return 0;
    const int total = conditionTotal(order, key);
    if (m_minimumPrice > total)
        return 0;
    qint64 amount = 0;
    switch (m_type) {
    case Value:
        amount = m_value;
        break;
    case Percent:
        // The product is formed in 64 bits so that it cannot overflow, and the division drops
        // fractions of a cent: 15 percent of 999 is 14985 / 100 = 149.
        amount = qint64(total) * m_percent / 100;
        break;
    case Quantity:
        amount = quantityAmount(order);
        break;
    default:
        return 0;
    }
    // A 500 cent coupon on a total of 320 gives -320. The total cannot be below 0 here, since it
    // has passed the check against a minimum that is never negative, so the clamp's bounds are in
    // order.
    return -int(std::clamp<qint64>(amount, 0, total));
}

int ETCoupon::bestDiscount(ETOrder* order, bool allWays) const
{
    if (!order)
        return 0;
    const ETOrderGroup* cart = ETOrderGroup::instance();
    QList<ETAPMPriceKey> ways;
    if (allWays) {
        for (int inputSource : {0, 1}) {
            for (int second : {0, 1})
                ways << ETAPMPriceKey(inputSource, second, -1, 7);
        }
    } else {
        ways << ETAPMPriceKey(cart->inputSource(), cart->payMethod() != 0 ? 1 : 0, -1, 7);
    }
    int best = 0;
    // Reductions are negative, so the smallest number saves most: of -300 and -500, -500 wins.
    // Starting at 0 covers the case that no way grants anything.
    for (const ETAPMPriceKey& key : std::as_const(ways))
        best = std::min(best, discount(order, key));
    return best;
}
