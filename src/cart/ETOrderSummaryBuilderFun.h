// The summary block of an order of photo products, gifts, books or canvas:
// after the bill a "Details" heading and, per line, a row with the line's
// links (edit, save, delete, change the amount) followed by a row per
// supplement the catalogue offers for the product (add or remove it).
#pragma once

#include "ETOrderSummaryBuilder.h"

class ETOrderItem;

class ETOrderSummaryBuilderFun : public ETOrderSummaryBuilder
{
    Q_OBJECT

public:
    ETOrderSummaryBuilderFun(ETOrder* order, bool withLinks);

    // The line's row and its supplement rows, in colour c.
    static QString lineRows(ETOrderItem* line, const QString& colour);

protected:
    QString itemRows() const override;
    QString actionRows() const override;
};
