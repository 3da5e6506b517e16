/*
 * Works out what one key account's part of an order costs, prints it as an HTML table and writes
 * the prices of its pieces into the order's XML. calculate() asks each product for its price with
 * the bill as the sink, and the lines collected by addPosition() are the base of all sums. The
 * sums are computed anew at each call, so removing lines changes them at once; coupon and payment
 * method are read from ETOrderGroup at that moment. For the XML, prepareOrderRecords() must run
 * first: it splits the lines into single pieces, which writePriceAttributes() then uses up from
 * the front.
 */
#include "ETAPMBill.h"

#include "ETAPMBillPositionAbstract.h"
#include "ETAPMBillPositionInvalid.h"
#include "ETAppearanceConfig.h"
#include "ETCoupon.h"
#include "ETHumanReadable.h"
#include "ETKeyAccountManager.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETProductAbstract.h"
#include "ETProductImageDVD.h"

#include <QDebug>
#include <QStringList>

#include <algorithm>

namespace {

// The markers are filled by number: the heading is the first argument although the colour stands
// first in the markup.
const char* const kSectionRow =
    "<tr><td colspan=\"4\"><br><font color=\"%2\" size=\"12\"><b>%1</b></font></td></tr>";
const char* const kPricedColumns =
    "<tr><td width=\"45%\"><b>%1</b></td><td align=\"right\" width=\"25%\"><b>%2</b>&nbsp;&nbsp;</td>"
    "<td align=\"right\" width=\"10%\"><b>%3&nbsp;&nbsp;</b></td><td align=\"right\"><b>&nbsp;&nbsp;%4</b></td></tr>";
const char* const kPlainColumns =
    "<tr><td width=\"45%\">&nbsp;&nbsp;<b>%1</b></td><td align=\"right\" width=\"25%\"><b>%2</b>&nbsp;&nbsp;</td>"
    "<td align=\"right\" width=\"10%\"><b>&nbsp;&nbsp;</b></td><td align=\"right\"><b>&nbsp;&nbsp;%4</b></td>"
    "<td><b>&nbsp;&nbsp;</b></td></tr>";
const char* const kFeeRow =
    "<tr><td>&nbsp;</td><td colspan=\"2\" align=\"right\"><b><nobr>%1</nobr></b></td>"
    "<td align=\"right\"><b>%2</b></td></tr>";

bool isInvalidLine(const ETAPMBillPositionAbstract* line)
{
    return qobject_cast<const ETAPMBillPositionInvalid*>(line) != nullptr;
}

// Level 0 gives "-" whatever the model is. For model 2 the case of the letter tells a package
// ("L") from a line that is not one ("l").
QString discountLetter(const ETAPMBill::OrderRecord& record)
{
    if (record.level == 0)
        return QStringLiteral("-");
    switch (record.model) {
    case 1:
        return QStringLiteral("B");
    case 2:
        return record.package ? QStringLiteral("L") : QStringLiteral("l");
    case 3:
        return QStringLiteral("F");
    case 4:
        return QStringLiteral("Z");
    default:
        return QStringLiteral("-");
    }
}

} // namespace

ETAPMBill::ETAPMBill() = default;

namespace {

// Without an order the key account is 0; the constructor then also starts with empty counts, so a
// null order gives a bill without products.
int etBillKeyAccount(const ETOrder* order)
{
    return order ? ETKeyAccountManager::instance()->keyAccountForProductType(order->keyAccountProductType()) : 0;
}

} // namespace

ETAPMBill::ETAPMBill(ETOrder* order)
    : ETAPMBill(order, ETOrderGroup::instance()->priceKey())
{
}

// Prices with the given key and not with the group's current one. The counts are fetched once,
// here.
ETAPMBill::ETAPMBill(ETOrder* order, const ETAPMPriceKey& key)
    : m_keyAccount(etBillKeyAccount(order))
    , m_priceKey(key)
    , m_counts(order ? order->amountsPerProduct() : QMap<ETProductAbstract*, int>())
{
    calculate();
}

ETAPMBill::ETAPMBill(int keyAccount, const ETAPMPriceKey& key, const QMap<ETProductAbstract*, int>& counts)
    : m_keyAccount(keyAccount)
    , m_priceKey(key)
    , m_counts(counts)
{
    calculate();
}

// The bill owns its lines from addPosition() on; the methods that drop a line therefore delete it
// themselves before erasing it.
ETAPMBill::~ETAPMBill()
{
    qDeleteAll(m_positions);
}

void ETAPMBill::addPosition(ETAPMBillPositionAbstract* position)
{
    if (position)
        m_positions.append(position);
}

void ETAPMBill::calculate()
{
    m_paymentFeeApplies = true;
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it) {
        // The bill goes along as the sink for the lines. The transfer price below depends on their
        // number and sum, so this loop has to be finished first.
        if (it.key())
            it.key()->price(m_priceKey, it.value(), 0, this, nullptr);
    }
    // The mode must be set before transferPrice() is called, which in the other modes would not
    // compute anything. The result is kept for restrictToArticles(), which may later freeze the
    // price at this value.
    m_transferMode = TransferComputed;
    m_fixedTransferPrice = transferPrice();
}

ETProductAbstract* ETAPMBill::transferArticle() const
{
    return ETKeyAccountManager::instance()->keyAccountProduct(m_keyAccount);
}

ETProductAbstract* ETAPMBill::paymentFeeArticle() const
{
    return ETKeyAccountManager::instance()->product(m_keyAccount, ETOrderGroup::instance()->payMethod());
}

// Add-ons do not count as pieces, while a line without a product does. The result is the quantity
// by which the transfer article is priced.
int ETAPMBill::totalQuantity() const
{
    int quantity = 0;
    for (const ETAPMBillPositionAbstract* line : m_positions) {
        const ETProductAbstract* product = line->product();
        if (!product || !product->isAddOn())
            quantity += line->count();
    }
    return quantity;
}

int ETAPMBill::positionsTotal() const
{
    int total = 0;
    for (const ETAPMBillPositionAbstract* line : m_positions) {
        // The total of an invalid line is left out of the sum; isOrderable() is what reports such
        // a line.
        if (!isInvalidLine(line))
            total += line->total();
    }
    return total;
}

int ETAPMBill::computedTransferPrice(ETAPMBill* sink) const
{
    const ETProductAbstract* article = transferArticle();
    if (!article)
        return 0;
    // A null sink only asks for the price; prepareOrderRecords() passes the bill itself to get the
    // lines as well.
    const int price = article->price(m_priceKey, totalQuantity(), positionsTotal(), sink, &m_counts);
    // A transfer article without a price for this order way charges
    // nothing rather than taking a cent off every sum.
    return price < 0 ? 0 : price;
}

// In the computed mode the price follows the current lines. restrictToArticles() leaves that mode,
// because a price worked out from the remaining lines could differ from that of the full bill.
int ETAPMBill::transferPrice() const
{
    switch (m_transferMode) {
    case TransferFixed:
        return m_fixedTransferPrice;
    case TransferNone:
        return 0;
    default:
        return computedTransferPrice(nullptr);
    }
}

int ETAPMBill::subtotal() const
{
    return std::max(0, positionsTotal() + transferPrice());
}

// The coupon is found through the key account, so a bill made from bare counts gets it too. Its
// price is added to the sums and never subtracted: only a negative price lowers them.
int ETAPMBill::voucher() const
{
    const ETOrder* order = ETOrderGroup::instance()->orderForKeyAccount(m_keyAccount);
    if (!order || !order->coupon().isValid())
        return 0;
    return order->coupon().price();
}

// Lines of 500, a transfer price of 300 and a voucher of -800 make 0, which is free. The payment
// fee must stay out of this sum: paymentFee() itself calls isFree(), and the two would call each
// other without end.
bool ETAPMBill::isFree() const
{
    return positionsTotal() + transferPrice() + voucher() < 1;
}

int ETAPMBill::paymentFee() const
{
    // A free bill needs no payment and so bears no fee; neither does one whose fee article was not
    // among those kept by restrictToArticles().
    if (!m_paymentFeeApplies || isFree())
        return 0;
    const ETProductAbstract* article = paymentFeeArticle();
    if (!article)
        return 0;
    const int fee = article->price(ETOrderGroup::instance()->priceKey(), 1, 1, nullptr, nullptr);
    return fee < 0 ? 0 : fee;
}

// Lines of 1000, transfer 300, fee 50 and a voucher of -200 give 1150.
int ETAPMBill::grandTotal() const
{
    if (isFree())
        return 0;
    return std::max(0, positionsTotal() + transferPrice() + paymentFee() + voucher());
}

bool ETAPMBill::isOrderable() const
{
    // Also true for a bill without lines, as no line is invalid then.
    return std::none_of(m_positions.cbegin(), m_positions.cend(), isInvalidLine);
}

int ETAPMBill::firstLinePrice() const
{
    return m_positions.isEmpty() ? 0 : m_positions.first()->price();
}

int ETAPMBill::paymentFeeArticleId() const
{
    const ETProductAbstract* article = paymentFeeArticle();
    return article ? article->id() : 0;
}

int ETAPMBill::transferArticleId() const
{
    const ETProductAbstract* article = transferArticle();
    return article ? article->id() : 0;
}

// Counts how many prepared pieces at the front share one level: levels 1, 1, 0 give 2.
// writePriceAttributes() describes its whole quantity by the first piece alone, so a quantity up
// to this number stays within one level. An unknown product gives 0.
int ETAPMBill::leadingSameLevelRecords(ETProductAbstract* product) const
{
    const QList<OrderRecord> records = m_records.value(product);
    if (records.isEmpty())
        return 0;
    const int level = records.first().level;
    int count = 0;
    while (count < records.size() && records.at(count).level == level)
        ++count;
    return count;
}

QString ETAPMBill::heading() const
{
    ETKeyAccountManager* accounts = ETKeyAccountManager::instance();
    // An order that holds only a picture DVD is headed as one, not as the
    // prints of its key account.
    const bool onlyDvds = !m_positions.isEmpty()
        && std::all_of(m_positions.cbegin(), m_positions.cend(), [](const ETAPMBillPositionAbstract* line) {
               return dynamic_cast<const ETProductImageDVD*>(line->product()) != nullptr;
           });
    return onlyDvds ? ETHumanReadable::instance()->dvdHeading(accounts->productType(m_keyAccount))
                    : accounts->productTypeText(m_keyAccount);
}

QString ETAPMBill::htmlTable(bool withPrices) const
{
    QStringList rows;
    const ETAppearanceConfig* appearance = ETAppearanceConfig::instance();
    QString header = QString::fromLatin1(kSectionRow).arg(heading(), appearance->color(1).name());
    if (withPrices)
        header += QString::fromLatin1(kPricedColumns)
                      .arg(tr("Produkt"), tr("Anzahl"), tr("Einzelpreis"), tr("Gesamt"));
    else
        // The plain columns have no %3: the third argument is their %4.
        header += QString::fromLatin1(kPlainColumns).arg(tr("Produkt"), tr("Anzahl"), QString());
    rows << header;

    const QString firstColour = appearance->color(12).name();
    const QString secondColour = QStringLiteral("#ffffff");
    for (int i = 0; i < m_positions.size(); ++i)
        rows << m_positions.at(i)->htmlRow(i % 2 == 0 ? firstColour : secondColour, withPrices);

    auto feeRow = [](const QString& label, const QString& price) {
        return QString::fromLatin1(kFeeRow).arg(label, price);
    };
    // The fee row appears in both forms of the table, the rows for voucher and total only with
    // prices. A fee or voucher of 0 gets no row.
    const int fee = paymentFee();
    if (fee != 0)
        rows << feeRow(tr("Gebühr für Zahlverfahren:"), ETAPMBillPositionAbstract::priceText(fee));
    if (withPrices) {
        const int transfer = transferPrice();
        const int reduction = voucher();
        rows << feeRow(tr("Bearbeitungspauschale:"), ETAPMBillPositionAbstract::priceText(transfer));
        if (reduction != 0)
            rows << feeRow(tr("Gutschein:"), ETAPMBillPositionAbstract::priceText(reduction));
        // Built from the values printed above, so the rows add up to it. It equals grandTotal():
        // for a free bill the fee is already 0 and the rest is below 1, which ends at 0.
        const int total = std::max(0, reduction + fee + transfer + positionsTotal());
        rows << feeRow(tr("Gesamtpreis:"), ETAPMBillPositionAbstract::priceText(total));
    } else {
        rows << feeRow(tr("zzgl. Bearbeitungspauschale"), QStringLiteral("&nbsp;"));
    }
    return rows.join(QLatin1Char('\n'));
}

void ETAPMBill::debugPrint() const
{
    for (const ETAPMBillPositionAbstract* line : m_positions)
        line->debugPrint();
}

// An empty list means no restriction, not a bill without lines.
void ETAPMBill::restrictToArticles(const QList<int>& articleIds)
{
    if (articleIds.isEmpty())
        return;
    for (auto it = m_positions.begin(); it != m_positions.end();) {
        if (!articleIds.contains((*it)->productId())) {
            delete *it;
            it = m_positions.erase(it);
        } else {
            ++it;
        }
    }
    // Fee and transfer price are no lines of their own here, so the list decides about them
    // separately. If the transfer article is kept, the price stored by calculate() for the full
    // bill stays valid; otherwise it becomes 0.
    m_paymentFeeApplies = articleIds.contains(paymentFeeArticleId());
    m_transferMode = articleIds.contains(transferArticleId()) ? TransferFixed : TransferNone;
}

// m_counts keeps the products of removed lines, so prepareOrderRecords() still considers them when
// it looks for the highest base price.
void ETAPMBill::removePackageLines()
{
    for (auto it = m_positions.begin(); it != m_positions.end();) {
        if ((*it)->isPackage()) {
            delete *it;
            it = m_positions.erase(it);
        } else {
            ++it;
        }
    }
}

void ETAPMBill::removeAddOns()
{
    for (auto it = m_positions.begin(); it != m_positions.end();) {
        // A line without a product cannot be an add-on and stays.
        const ETProductAbstract* product = (*it)->product();
        if (product && product->isAddOn()) {
            delete *it;
            it = m_positions.erase(it);
        } else {
            ++it;
        }
    }
}

void ETAPMBill::prepareOrderRecords()
{
    m_records.clear();
    // The transfer article's lines join the bill's lines.
    computedTransferPrice(this);

    // Finds the one product that carries the base price. The strict comparison keeps the first of
    // equals, and if no base price is above 0, baseProduct stays null and no piece gets one.
    ETProductAbstract* baseProduct = nullptr;
    int highestBase = 0;
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it) {
        if (!it.key())
            continue;
        const int base = it.key()->transferBasePrice(m_priceKey);
        if (base > highestBase) {
            highestBase = base;
            baseProduct = it.key();
        }
    }

    const ETProductAbstract* article = transferArticle();
    // Decides for the whole bill whether writePriceAttributes() may write the transfer attributes.
    const bool transfer = article && (article->priceListType() == 2 || article->priceListType() == 3);

    bool packageSeen = false;
    bool baseGiven = false;
    for (const ETAPMBillPositionAbstract* line : m_positions) {
        ETProductAbstract* product = line->product();
        int model = line->model();
        const bool package = line->isPackage();
        // Lines after a package change from model 1 to 2, and so from letter "B" to "l" or "L".
        // The flag is set only after this test, so the package that sets it keeps its own model,
        // and the order of the lines matters.
        if (packageSeen && model == 1)
            model = 2;
        if (package)
            packageSeen = true;
        int price = line->price();
        const int unitPrice = product ? product->transferUnitPrice(m_priceKey) : 0;
        QList<OrderRecord>& records = m_records[product];
        // One record per piece, because the XML may ask for a line's pieces in several portions. A
        // package of 3 pieces at 1000 in model 2 becomes 1000, 0, 0, so the portions together
        // still cost 1000.
        for (int piece = 0; piece < line->count(); ++piece) {
            OrderRecord record;
            record.model = model;
            record.level = line->level();
            record.package = package;
            record.price = price;
            record.transfer = transfer;
            record.transferUnitPrice = unitPrice;
            record.transferBasePrice = NoBasePrice;
            // The base price is given once per bill, to the first piece of the chosen product; the
            // flag keeps its further pieces and lines from repeating it.
            if (!baseGiven && product && product == baseProduct) {
                record.transferBasePrice = highestBase;
                baseGiven = true;
            }
            records.append(record);
            // Only the first piece of a package carries the package price.
            if (package && model == 2)
                price = 0;
        }
    }
}

// Writes the prices for the next pieces of the product and removes them, so a further call goes on
// where this one stopped. The first piece speaks for the whole quantity.
void ETAPMBill::writePriceAttributes(QDomElement& element, ETProductAbstract* product, int quantity,
                                     bool withDiscount)
{
    auto found = m_records.find(product);
    // A line with a count of 0 leaves an empty list behind, and earlier calls may have used up all
    // pieces; first() needs at least one.
    if (found == m_records.end() || found->isEmpty()) {
        qWarning().noquote() << QStringLiteral("ETAPMBill::writePriceAttributes: no prepared pieces of %1")
                                    .arg(product ? product->name() : QStringLiteral("(null)"));
        return;
    }
    QList<OrderRecord>& records = *found;
    if (quantity > records.size())
        qWarning().noquote() << QStringLiteral(
                                    "ETAPMBill::writePriceAttributes: %1 pieces asked, %2 prepared")
                                    .arg(quantity)
                                    .arg(records.size());
    // Copied and not referenced, since the next statement removes the piece from the list. The
    // clamp limits the removal to the pieces that are there.
    const OrderRecord record = records.first();
    records.remove(0, std::clamp(quantity, 0, int(records.size())));

    if (withDiscount) {
        element.setAttribute(QStringLiteral("discount_type"), discountLetter(record));
        element.setAttribute(QStringLiteral("discount_level"), record.level);
    }
    // A package price covers all its pieces and is not multiplied; otherwise 3 pieces at 19 give
    // 57.
    element.setAttribute(QStringLiteral("price"), record.package ? record.price : record.price * quantity);
    if (record.transfer && record.model != 3 && record.model != 4 && record.model != 5) {
        if (record.transferBasePrice != NoBasePrice)
            element.setAttribute(QStringLiteral("transfer_base_price"), record.transferBasePrice);
        // One piece with a base price gets only that, 3 pieces with one get both attributes, and
        // pieces without a base price get the unit price alone.
        if (quantity >= 2 || record.transferBasePrice == NoBasePrice)
            element.setAttribute(QStringLiteral("transfer_unit_price"), record.transferUnitPrice);
    }
}
