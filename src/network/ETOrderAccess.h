#pragma once

#include <QDomDocument>
#include <QDomNode>
#include <QList>
#include <QString>

#include <memory>

class ETAPMBill;
class ETOrder;

// What the lab client asks of a cart order and of the cart above it when it
// declares, finishes and pays an order: the order's key account, title,
// coupon, lines (amounts; each line writes its own position) and bill, and
// the cart's order way and pay method. It also hands a coupon that the lab
// confirmed to the cart. The composition root installs the cart's access
// (tests their own); until then there is no order way and no line: every
// answer here is that of no order (0, empty, false), which an access
// overrides where it knows better.
class ETOrderAccess
{
public:
    virtual ~ETOrderAccess();

    // The installed access, or the one that knows nothing.
    static ETOrderAccess* instance();
    // Not owned; null removes it again.
    static void install(ETOrderAccess* access);

    virtual int keyAccount(const ETOrder* order) const;
    // "Bestellung vom <date>" unless the user named it.
    virtual QString title(const ETOrder* order) const;
    // The order emits pricesChanged() when its notifications are on.
    virtual void announcePrices(ETOrder* order);
    virtual bool couponIsValid(const ETOrder* order) const;
    virtual QString couponCode(const ETOrder* order) const;
    virtual QString couponCampaign(const ETOrder* order) const;
    // The amounts of the order's lines, in order.
    virtual QList<int> lineAmounts(const ETOrder* order) const;
    // The line at that place writes its position (pictures and DVDs none).
    virtual void writeLine(ETOrder* order, int line, QDomDocument& document, QDomNode& root, int index,
                           ETAPMBill* bill);
    // The order's bill under the cart's order way, positions computed.
    virtual std::unique_ptr<ETAPMBill> bill(ETOrder* order);
    // The picture-service export of the order's first line: login and
    // session id, empty when none.
    virtual QString exportLogin(const ETOrder* order) const;
    virtual QString exportSessionId(const ETOrder* order) const;

    // The cart's order way.
    virtual int payMethod() const;
    virtual int inputSource() const;
    virtual int deliveryType() const;
    virtual bool needsShippingAddress() const;

    // A coupon check's reply content for the code: the coupon it names goes
    // to the order where it gives the largest discount.
    virtual void applyCoupon(const QDomNode& content, const QString& code);
};
