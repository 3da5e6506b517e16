#pragma once

#include "ETOrderAccess.h"

// The cart's side of the lab client's coupon check: a coupon the lab
// confirmed goes to the order where it gives the largest discount. The
// composition root installs it.
class ETCartOrderAccess : public ETOrderAccess
{
public:
    // Installs the one access of the program.
    static void install();

    void applyCoupon(const QDomNode& content, const QString& code) override;
};
