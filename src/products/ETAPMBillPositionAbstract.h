#pragma once

#include <QObject>
#include <QString>

class ETProductAbstract;

// One line of a bill: a price component of one product (a quantity at a
// unit price, a package, a fixed fee, a combined transfer price), or an
// order way under which the product cannot be ordered. Lines are made by
// the price list while it prices a product and belong to their bill.
class ETAPMBillPositionAbstract : public QObject
{
    Q_OBJECT

public:
    explicit ETAPMBillPositionAbstract(ETProductAbstract* product);
    ~ETAPMBillPositionAbstract() override;

    // One line to the debug output.
    virtual void debugPrint() const = 0;
    // The line as one row of the four-column HTML price table; color is the
    // name of the row's background colour.
    virtual QString htmlRow(const QString& color, bool withPrices) const = 0;
    // Cents: a unit price, a package price or a fixed price.
    virtual int price() const = 0;
    // How many times the price is charged.
    virtual int packageCount() const = 0;
    // Pieces the line stands for.
    virtual int count() const = 0;
    virtual bool isPackage() const = 0;
    virtual int model() const = 0;
    virtual int level() const = 0;
    // The product's article id; 0 without product.
    virtual int productId() const;
    virtual ETProductAbstract* product() const;
    // price() times packageCount().
    virtual int total() const;

    // "%1 %2": the amount in the main currency (unconverted) and its symbol,
    // or its short name when it has none.
    static QString priceText(int cents);

protected:
    static QString leftCell(const QString& color, const QString& text);
    static QString rightCell(const QString& color, const QString& text);
    // The product's name made safe for HTML; empty without product.
    QString htmlProductName() const;

private:
    ETProductAbstract* m_product;
};
