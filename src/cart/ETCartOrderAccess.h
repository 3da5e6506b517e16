#pragma once

#include "ETOrderAccess.h"

// The cart's answers to the lab client: a cart order's key account, title,
// coupon, lines and bill, the cart's order way, and a coupon the lab
// confirmed, which goes to the order where it gives the largest discount.
// The composition root installs it.
class ETCartOrderAccess : public ETOrderAccess
{
public:
    // Installs the one access of the program.
    static void install();

    int keyAccount(const ETOrder* order) const override;
    QString title(const ETOrder* order) const override;
    void announcePrices(ETOrder* order) override;
    bool couponIsValid(const ETOrder* order) const override;
    QString couponCode(const ETOrder* order) const override;
    QString couponCampaign(const ETOrder* order) const override;
    QList<int> lineAmounts(const ETOrder* order) const override;
    void writeLine(ETOrder* order, int line, QDomDocument& document, QDomNode& root, int index,
                   ETAPMBill* bill) override;
    std::unique_ptr<ETAPMBill> bill(ETOrder* order) override;
    QString exportLogin(const ETOrder* order) const override;
    QString exportSessionId(const ETOrder* order) const override;
    int payMethod() const override;
    int inputSource() const override;
    int deliveryType() const override;
    bool needsShippingAddress() const override;
    void applyCoupon(const QDomNode& content, const QString& code) override;
};
