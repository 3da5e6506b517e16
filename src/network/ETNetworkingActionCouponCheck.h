#pragma once

#include "ETNetworkingAction.h"

#include <QDomNode>

// Asks the lab about a coupon code ("couponcheck_request") and reports a
// reply without error through couponChecked(); whoever starts the check
// hands the coupon to the cart (the lab client knows no cart).
class ETNetworkingActionCouponCheck : public ETNetworkingAction
{
    Q_OBJECT

public:
    ETNetworkingActionCouponCheck(int keyAccount, const QString& document, const QString& couponCode);

    QString couponCode() const { return m_couponCode; }

signals:
    // The reply's content for the code, emitted while the action runs (the
    // content lives only that long).
    void couponChecked(const QDomNode& content, const QString& code);

protected:
    void handleResult(ETNetworkingResult& result) override;

private:
    QString m_couponCode;
};
