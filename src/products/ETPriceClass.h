#pragma once

#include <QMap>
#include <QString>

class ETProductAbstract;

// The price class of a template or a print content (layout, background,
// clipart): the code of its "priceclass" attribute. Codes beginning with
// "0", and the empty code, are free of charge. Beside it the surcharge
// operations: a map from the content products that stand for price classes
// to piece counts, its total and the "zzgl." rows the cart shows under a
// photo product.
class ETPriceClass
{
public:
    using Surcharges = QMap<ETProductAbstract*, int>;

    explicit ETPriceClass(const QString& code = QString());

    QString code() const { return m_code; }
    bool isFreeOfCharge() const;

    // Adds count pieces of the product, making the entry when needed.
    static void addSurcharge(Surcharges& surcharges, ETProductAbstract* product, int count);
    // Count times the product's price (cart's price key, one piece), summed.
    static int surchargeTotal(const Surcharges& surcharges);
    // One row per entry, joined with "\n": the count times multiplier and
    // the product's unit price, on the background colour.
    static QString surchargeRows(const Surcharges& surcharges, const QString& colour, int multiplier);
    // Where an order CD is handed in (key-account text 1).
    static QString depositPlaceText();

private:
    QString m_code;
};
