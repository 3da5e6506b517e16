/*
 * Builds the summary block of one cart order. The factory picks the builder by the kind of order,
 * and html() then joins the bill's price table with the rows that the chosen subclass returns from
 * actionRows(). The order supplies the amounts, while the price key and the price visibility come
 * from the shared cart and configuration.
 */
#include "ETOrderSummaryBuilder.h"

#include "ETAPMBill.h"
#include "ETAppearanceConfig.h"
#include "ETApplicationConfig.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderSummaryBuilderFoto.h"
#include "ETOrderSummaryBuilderFun.h"

ETOrderSummaryBuilder* ETOrderSummaryBuilder::create(ETOrder* order, bool withLinks)
{
    if (order && order->isPhotoOrder())
        return new ETOrderSummaryBuilderFoto(order, withLinks);
    return new ETOrderSummaryBuilderFun(order, withLinks);
}

ETOrderSummaryBuilder::ETOrderSummaryBuilder(ETOrder* order, bool withLinks)
    : m_order(order)
    , m_withLinks(withLinks)
{
}

ETOrderSummaryBuilder::~ETOrderSummaryBuilder() = default;

QString ETOrderSummaryBuilder::html() const
{
    if (!m_order || m_order->count() == 0)
        return QString();
    const ETAPMBill bill(m_order->keyAccount(), ETOrderGroup::instance()->priceKey(), m_order->amountsPerProduct());
    return bill.htmlTable(showPrices()) + actionRows();
}

bool ETOrderSummaryBuilder::showPrices() const
{
    const ETOrderGroup* cart = ETOrderGroup::instance();
    // Either of the two tests below can only switch prices on. With both ways offered (2), an
    // order with input source 1 and pay method 0 hides them only if the configuration hides prices
    // for CD orders.
    const ETApplicationConfig* config = ETApplicationConfig::instance();
    // 0 CD only, 1 online only, 2 both.
    const int ways = config->orderWays();
    bool shown = ways != 0 && cart->inputSource() == 0;
    if (ways != 1 && cart->payMethod() != 0)
        shown = true;
    if (!config->hidePricesForCDOrders())
        shown = true;
    return shown;
}

QString ETOrderSummaryBuilder::rowColor(bool white) const
{
    return white ? QStringLiteral("#ffffff") : ETAppearanceConfig::instance()->color(12).name();
}

QString ETOrderSummaryBuilder::spacerRow() const
{
    return QStringLiteral("<tr><td colspan=\"4\"><br><br></td></tr>");
}

QString ETOrderSummaryBuilder::itemRows() const
{
    return QString();
}
