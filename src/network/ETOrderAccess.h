#pragma once

#include <QDomNode>
#include <QString>

// Where the lab client hands the cart a coupon that the lab confirmed. The
// composition root installs the cart's access (tests their own); until
// then a confirmed coupon goes nowhere. What an order run sends the lab
// reads from the run's ETOrderValue, never through here.
class ETOrderAccess
{
public:
    virtual ~ETOrderAccess();

    // The installed access, or the one that knows nothing.
    static ETOrderAccess* instance();
    // Not owned; null removes it again.
    static void install(ETOrderAccess* access);

    // A coupon check's reply content for the code: the coupon it names goes
    // to the order where it gives the largest discount.
    virtual void applyCoupon(const QDomNode& content, const QString& code);
};
