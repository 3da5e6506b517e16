#pragma once

#include "ETAPMPriceKey.h"

#include <QDomElement>
#include <QList>
#include <QMap>
#include <QObject>

class ETAPMBillPositionAbstract;
class ETOrder;
class ETProductAbstract;

// The bill of one cart order for one order way: the lines the price lists
// created for each product of the order (the bill owns them), and from them
// the totals, the handling fee (the price of the key account's transfer
// article), the fee of the payment method, the voucher of the order's
// coupon, the grand total, the HTML price table and the price attributes of
// the items of the order XML. Bills are short-lived: made when a price is
// needed, then dropped. Amounts are whole cents.
class ETAPMBill : public QObject
{
    Q_OBJECT

public:
    // One piece of a product as the order XML writes it.
    struct OrderRecord
    {
        int model = 0;
        int level = 0;
        bool package = false;
        int price = 0;
        bool transfer = false;
        int transferUnitPrice = 0;
        // NoBasePrice: this piece carries no base price.
        int transferBasePrice = 0;
    };
    static constexpr int NoBasePrice = -1000000;

    // An empty bill: a line sink for the price lists.
    ETAPMBill();
    // Prices the order under the cart's current order way, or under the
    // key. The key account is the first one of the order's product kind.
    explicit ETAPMBill(ETOrder* order);
    ETAPMBill(ETOrder* order, const ETAPMPriceKey& key);
    // Prices the product counts for the key account under the key (the
    // order summary brings its own counts).
    ETAPMBill(int keyAccount, const ETAPMPriceKey& key, const QMap<ETProductAbstract*, int>& counts);
    ~ETAPMBill() override;

    // Takes the line and appends it.
    void addPosition(ETAPMBillPositionAbstract* position);
    QList<ETAPMBillPositionAbstract*> positions() const { return m_positions; }

    int keyAccount() const { return m_keyAccount; }
    ETAPMPriceKey priceKey() const { return m_priceKey; }
    QMap<ETProductAbstract*, int> productCounts() const { return m_counts; }

    // The lines' counts, add-ons left out.
    int totalQuantity() const;
    // The lines' totals; invalid lines add 0.
    int positionsTotal() const;
    // The handling fee; 0 when the key account has no transfer article.
    int transferPrice() const;
    // Positions total plus handling fee, at least 0.
    int subtotal() const;
    // The coupon of the cart's order of the key account (0 or negative).
    int voucher() const;
    bool isFree() const;
    // The fee of the cart's payment method; 0 when it does not apply or the
    // bill is free.
    int paymentFee() const;
    // 0 when free; otherwise every sum and fee, at least 0.
    int grandTotal() const;
    // No line is invalid.
    bool isOrderable() const;
    // The first line's price, 0 without lines.
    int firstLinePrice() const;
    int paymentFeeArticleId() const;
    int transferArticleId() const;
    // How many records at the front of the product's list share the level
    // of the first one.
    int leadingSameLevelRecords(ETProductAbstract* product) const;
    QList<OrderRecord> orderRecords(ETProductAbstract* product) const { return m_records.value(product); }

    // The heading of the bill's table: the product group of its key account,
    // or the picture DVD's when the DVD is all it holds.
    QString heading() const;
    // The price table of the cart page and the order confirmation.
    QString htmlTable(bool withPrices) const;
    void debugPrint() const;

    // Keeps only the lines of the article ids (an empty list keeps all);
    // the fees apply when the list holds their article.
    void restrictToArticles(const QList<int>& articleIds);
    void removePackageLines();
    // Drops the lines of add-ons.
    void removeAddOns();
    // One record per piece of every line, for the order XML.
    void prepareOrderRecords();
    // Writes the price attributes of an item of quantity pieces of the
    // product and uses up that many of its records.
    void writePriceAttributes(QDomElement& element, ETProductAbstract* product, int quantity,
                              bool withDiscount = true);

private:
    enum TransferMode { TransferComputed = 0, TransferFixed = 1, TransferNone = 2 };

    void calculate();
    int computedTransferPrice(ETAPMBill* sink) const;
    ETProductAbstract* transferArticle() const;
    ETProductAbstract* paymentFeeArticle() const;

    QList<ETAPMBillPositionAbstract*> m_positions;
    int m_keyAccount = 0;
    ETAPMPriceKey m_priceKey;
    QMap<ETProductAbstract*, int> m_counts;
    QMap<ETProductAbstract*, QList<OrderRecord>> m_records;
    bool m_paymentFeeApplies = true;
    int m_transferMode = TransferComputed;
    int m_fixedTransferPrice = 0;
};
