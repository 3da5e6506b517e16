#pragma once

#include "ETAPMBillPositionAbstract.h"

// The line of a product that no discount model prices for the chosen order
// way: it adds nothing and asks for another order way.
class ETAPMBillPositionInvalid : public ETAPMBillPositionAbstract
{
    Q_OBJECT

public:
    explicit ETAPMBillPositionInvalid(ETProductAbstract* product);
    ~ETAPMBillPositionInvalid() override;

    void debugPrint() const override;
    // The product's name and "Bitte wählen Sie einen anderen Bestellweg"
    // across the three right-hand columns.
    QString htmlRow(const QString& color, bool withPrices) const override;
    int price() const override { return 0; }
    int packageCount() const override { return 0; }
    int count() const override { return 0; }
    bool isPackage() const override { return false; }
    int model() const override { return 7; }
    int level() const override { return 0; }

    QString debugText() const;
};
