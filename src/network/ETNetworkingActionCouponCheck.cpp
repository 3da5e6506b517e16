/*
 * Hands the reply on together with the code given at construction, so the receiver knows which
 * coupon is meant without looking into the content.
 */
#include "ETNetworkingActionCouponCheck.h"

ETNetworkingActionCouponCheck::ETNetworkingActionCouponCheck(int keyAccount, const QString& document,
                                                             const QString& couponCode)
    : ETNetworkingAction(keyAccount, QStringLiteral("couponcheck_request"), document, tr("Gutschein prüfen..."))
    , m_couponCode(couponCode)
{
}

void ETNetworkingActionCouponCheck::handleResult(ETNetworkingResult& result)
{
    emit couponChecked(result.content(), m_couponCode);
}
