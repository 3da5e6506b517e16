/*
 * Supplies what the kinds of bill line share: the link to the product, the total and the building
 * blocks of a table row. The total goes through the virtual getters, so each kind decides it by
 * its price and package count. The product is only pointed to, never deleted here, and must
 * outlive the line.
 */
#include "ETAPMBillPositionAbstract.h"

#include "ETCurrencyConfig.h"
#include "ETProductAbstract.h"

ETAPMBillPositionAbstract::ETAPMBillPositionAbstract(ETProductAbstract* product)
    : m_product(product)
{
}

ETAPMBillPositionAbstract::~ETAPMBillPositionAbstract() = default;

int ETAPMBillPositionAbstract::productId() const
{
    return m_product ? m_product->id() : 0;
}

ETProductAbstract* ETAPMBillPositionAbstract::product() const
{
    return m_product;
}

int ETAPMBillPositionAbstract::total() const
{
    return price() * packageCount();
}

QString ETAPMBillPositionAbstract::priceText(int cents)
{
    const ETCurrencyData* currency = ETCurrencyConfig::instance()->currency(false);
    return QStringLiteral("%1 %2").arg(currency->format(cents, false), currency->displaySymbol());
}

// The text goes in as it is, so callers must escape names first, as htmlProductName does.
QString ETAPMBillPositionAbstract::leftCell(const QString& color, const QString& text)
{
    return (QStringLiteral("<td bgColor=\"") + color + QStringLiteral("\">%1</td>")).arg(text);
}

QString ETAPMBillPositionAbstract::rightCell(const QString& color, const QString& text)
{
    return (QStringLiteral("<td align=\"right\" bgColor=\"") + color + QStringLiteral("\">%1</td>")).arg(text);
}

QString ETAPMBillPositionAbstract::htmlProductName() const
{
    // Article names come from the lab's price list: never let them form
    // markup of their own.
    return m_product ? m_product->name().toHtmlEscaped() : QString();
}
