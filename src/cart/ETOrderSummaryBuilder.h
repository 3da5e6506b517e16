// The block of one cart order in the cart page's summary document: the
// order's price table (its bill) followed by rows of the builder's kind
// (photo orders: links for the whole order; other orders: a row per line
// with links and the supplements offered). A builder is made for one order,
// asked once and deleted by the caller. Without links (the order wizard's
// last page) every link and the per-line rows stay empty.
#pragma once

#include <QObject>
#include <QString>

class ETOrder;

class ETOrderSummaryBuilder : public QObject
{
    Q_OBJECT

public:
    // A photo-order builder for premium photos, posters and standard
    // photos, else the one for photo products and gifts; the caller owns it.
    static ETOrderSummaryBuilder* create(ETOrder* order, bool withLinks);
    ~ETOrderSummaryBuilder() override;

    // The bill's table and the builder's rows; empty for an order without
    // lines.
    QString html() const;
    // Whether the bill shows its prices under the cart's order way.
    bool showPrices() const;
    // "#ffffff" for true, else appearance colour 12.
    QString rowColor(bool white) const;
    QString spacerRow() const;

    ETOrder* order() const { return m_order; }
    bool withLinks() const { return m_withLinks; }

protected:
    ETOrderSummaryBuilder(ETOrder* order, bool withLinks);

    // The rows of the single lines (only the builder of photo products and
    // gifts writes them).
    virtual QString itemRows() const;
    // The rows written after the bill.
    virtual QString actionRows() const = 0;

private:
    ETOrder* m_order;
    bool m_withLinks;
};
