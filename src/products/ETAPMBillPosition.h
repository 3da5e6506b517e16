#pragma once

#include "ETAPMBillPositionAbstract.h"

// A priced line: count pieces of a product under a discount model and
// level, at a price charged packageCount times. A package line covers up to
// packageSize pieces with one package price.
class ETAPMBillPosition : public ETAPMBillPositionAbstract
{
    Q_OBJECT

public:
    // No product, model 7, every number 0.
    ETAPMBillPosition();
    ETAPMBillPosition(int count, ETProductAbstract* product, int model, int level, int price, int packageCount,
                      int packageSize);
    ETAPMBillPosition(const ETAPMBillPosition& other);
    ~ETAPMBillPosition() override;

    void debugPrint() const override;
    QString htmlRow(const QString& color, bool withPrices) const override;
    int price() const override { return m_price; }
    int packageCount() const override { return m_packageCount; }
    int count() const override { return m_count; }
    // More than one piece per package (a package size of -1, the highest
    // level, is not a package).
    bool isPackage() const override { return m_packageSize > 1; }
    int model() const override { return m_model; }
    int level() const override { return m_level; }
    int packageSize() const { return m_packageSize; }

    // The debug line ("# %1 * %2, Modell: ...").
    QString debugText() const;

private:
    int m_count = 0;
    int m_model = 7;
    int m_price = 0;
    int m_packageCount = 0;
    int m_packageSize = 0;
    int m_level = 0;
};
