/*
 * Writes texts about orders as rich text for Qt's text widgets. confirmationText covers all
 * included orders of the order group, not the one given to the constructor: it adds number,
 * products and prices for each, then one address, the date and the thanks for the whole cart. Only
 * orderTable uses the constructor's order. The rows come from small helpers that put their content
 * in as markup, so names, numbers and addresses are escaped before they get there.
 */
#include "ETOrderRichTextBuilder.h"

#include "ETAPMBill.h"
#include "ETApplicationConfig.h"
#include "ETCurrencyConfig.h"
#include "ETCustomerAccess.h"
#include "ETOrder.h" // also the coupon, which the order holds by value
#include "ETOrderGroup.h"
#include "ETOrderSummaryBuilder.h"
#include "ETProductAbstract.h"

#include <QDate>
#include <QLocale>

#include <memory>

namespace {

QString etRichTextElement(const QString& tag, const QString& content)
{
    return QLatin1Char('<') + tag + QLatin1Char('>') + content + QStringLiteral("</") + tag + QLatin1Char('>');
}

QString etRichTextCell(const QString& content, int span)
{
    QString cell = QStringLiteral("<td");
    // A cell of span 1 needs no attribute. etRichTextRow with one argument passes 2, so that its
    // cell fills both columns of the table.
    if (span > 1)
        cell += QStringLiteral(" colspan=\"%1\"").arg(span);
    return cell + QLatin1Char('>') + content + QStringLiteral("</td>");
}

QString etRichTextRow(const QString& content)
{
    return etRichTextElement(QStringLiteral("tr"), etRichTextCell(content, 2));
}

QString etRichTextRow(const QString& first, const QString& second)
{
    return etRichTextElement(QStringLiteral("tr"), etRichTextCell(first, 1) + etRichTextCell(second, 1));
}

QString etRichTextBold(const QString& text)
{
    return etRichTextElement(QStringLiteral("b"), text);
}

// Address lines as text, one per row of the cell.
QString etRichTextAddress(const QStringList& lines)
{
    QStringList escaped;
    // Each line is escaped by itself, before the join: afterwards the break tags would be escaped
    // as well.
    for (const QString& line : lines)
        escaped << line.toHtmlEscaped();
    return escaped.join(QStringLiteral("<br>"));
}

} // namespace

ETOrderRichTextBuilder::ETOrderRichTextBuilder(ETOrder* order)
    : m_order(order)
{
}

ETOrderRichTextBuilder::~ETOrderRichTextBuilder() = default;

QString ETOrderRichTextBuilder::confirmationText(const QMap<int, QString>& orderNumbers)
{
    const QString rule = etRichTextRow(QStringLiteral("<hr>"));
    QString body;
    const QList<ETOrder*> orders = ETOrderGroup::instance()->includedOrders();
    for (ETOrder* order : orders) {
        // A key account missing from the map gives an empty number; the row is written all the
        // same.
        const QString number = orderNumbers.value(order->keyAccount());
        body += etRichTextRow(etRichTextBold(tr("Auftragsnummer:")), number.toHtmlEscaped());
        body += productRows(order) + valueRows(order) + rule;
    }
    const QString heading =
        etRichTextRow(etRichTextBold(etRichTextElement(QStringLiteral("u"), tr("Auftragsbestätigung:"))), QString());
    const QString date = etRichTextRow(etRichTextBold(tr("Auftragsdatum:")),
                                       QLocale().toString(QDate::currentDate(), QLocale::ShortFormat).toHtmlEscaped());
    return QStringLiteral("<qt><table cellspacing=\"4\" cellpadding=\"4\">") + heading + body + addressRow() + date
        + thankYouRow() + QStringLiteral("</table></qt>");
}

QString ETOrderRichTextBuilder::orderTable()
{
    if (!m_order)
        return QString();
    // The summary returned by create belongs to this method and is deleted once its html is taken.
    const std::unique_ptr<ETOrderSummaryBuilder> summary(ETOrderSummaryBuilder::create(m_order, false));
    return summary->html();
}

QString ETOrderRichTextBuilder::productRows(ETOrder* order) const
{
    QString list;
    // The map holds each product once and is sorted by pointer, so the sequence of the products
    // carries no meaning.
    const QMap<ETProductAbstract*, int> amounts = order->amountsPerProduct();
    for (auto it = amounts.cbegin(); it != amounts.cend(); ++it) {
        //: Note: "<amount> <format>" lines in order summary (internet order)
        list += tr("%1 x %2").arg(it.value()).arg(it.key()->name().toHtmlEscaped()) + QStringLiteral("<br>\n");
    }
    return etRichTextRow(etRichTextBold(tr("Bestellte Produkte:")), list);
}

QString ETOrderRichTextBuilder::valueRows(ETOrder* order) const
{
    const ETAPMBill bill(order);
    const int value = bill.positionsTotal() + bill.transferPrice() + bill.paymentFee();
    QString rows = priceRow(tr("Auftragswert:"), value);
    const ETCoupon& coupon = order->coupon();
    if (coupon.isValid()) {
        const int discount = coupon.price();
        // The coupon's price is added, so a discount comes as a negative number: 2000 cents with
        // -500 leave 1500 to pay. With -2500 the sum is -500, and the row shows 0.
        const int payable = value + discount;
        rows += priceRow(tr("Gutschein:"), discount);
        rows += priceRow(tr("Zu Zahlen:"), payable >= 0 ? payable : 0);
    }
    return rows;
}

QString ETOrderRichTextBuilder::priceRow(const QString& label, int cents)
{
    ETCurrencyConfig* currencies = ETCurrencyConfig::instance();
    // The configured symbol is rich text already ("&euro;").
    const QString symbol = currencies->currencySymbol();
    // The currency's form has no sign: a discount gets its minus here.
    QString amount = currencies->formatAmount(cents < 0 ? -cents : cents).toHtmlEscaped();
    if (cents < 0)
        amount.prepend(QLatin1Char('-'));
    const QString vat = tr("(inkl. Mwst.)");
    // The symbol stands first for Great Britain and after the amount elsewhere. A minus stays next
    // to the digits in both forms, as it was put on before.
    const QString text = ETApplicationConfig::instance()->isGreatBritain()
        ? symbol + QLatin1Char(' ') + amount + QLatin1Char(' ') + vat
        : amount + QLatin1Char(' ') + symbol + QLatin1Char(' ') + vat;
    return etRichTextRow(etRichTextBold(label), text);
}

QString ETOrderRichTextBuilder::addressRow() const
{
    ETCustomerAccess* customer = ETCustomerAccess::instance();
    const ETOrderGroup* cart = ETOrderGroup::instance();
    // Any pay method but 0 shows the billing address and returns; 0 goes on to the store's address
    // below.
    if (cart->payMethod() != 0) {
        QString rows = etRichTextRow(etRichTextBold(tr("Rechnungsadresse:")), etRichTextAddress(customer->addressLines()));
        // A parcel sent elsewhere: the customer sees where it goes.
        const QStringList shipping = customer->shippingAddressLines();
        // All three must hold: the cart needs a shipping address, the customer's mode is not 0,
        // and there are lines to show, so that no empty row appears.
        if (cart->needsShippingAddress() && customer->shippingAddressMode() != 0 && !shipping.isEmpty())
            rows += etRichTextRow(etRichTextBold(tr("Lieferadresse:")), etRichTextAddress(shipping));
        return rows;
    }
    return etRichTextRow(etRichTextBold(tr("Liefer-/Abholadresse:")), etRichTextAddress(customer->storeAddressLines()));
}

QString ETOrderRichTextBuilder::thankYouRow() const
{
    //: Note: Translate as UNUSED to remove this text
    QString text = tr("Wir danken für Ihre Bestellung.");
    // The translation itself is the switch: the whole row vanishes, and no empty cell is left in
    // the table.
    if (text == QLatin1String("UNUSED"))
        return QString();
    if (ETOrderGroup::instance()->payMethod() == 15) {
        //: Note: special text for Global Collect
        text += QLatin1Char(' ') + tr("Sie erhalten zur Bestätigung ihrer Aufrags in Kürze eine E-Mail.");
    }
    // Escaped after the second sentence is joined on, so one call covers both.
    return etRichTextRow(text.toHtmlEscaped());
}
