#pragma once

#include "ETNetworkingAction.h"

// Asks the lab about a coupon code ("couponcheck_request"); a coupon the
// lab confirms goes to the cart order where it gives the largest discount.
class ETNetworkingActionCouponCheck : public ETNetworkingAction
{
    Q_OBJECT

public:
    ETNetworkingActionCouponCheck(int keyAccount, const QString& document, const QString& couponCode);

    QString couponCode() const { return m_couponCode; }

protected:
    void handleResult(ETNetworkingResult& result) override;

private:
    QString m_couponCode;
};
