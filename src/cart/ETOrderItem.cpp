/*
 * Keeps a cart line consistent while its item, product, amount and options change, and turns it
 * into the text, HTML and values an order needs. The setters for product, amount, cropping and
 * optimisation ignore an unchanged value, otherwise store it and then announce it. The item sits
 * behind a guarded pointer that turns null when the item is deleted, so methods test it before
 * use; the product is used untested because chooseProduct falls back to the null product and
 * setProduct refuses null.
 */
#include "ETOrderItem.h"

#include "ETImage.h"
#include "ETItemDVD.h"
#include "ETItemPrintFun.h"
#include "ETLogInfo.h"
#include "ETOptimizeJobAccess.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderableItem.h"
#include "ETProduct.h"
#include "ETProductAbstract.h"
#include "ETProductRegistry.h"
#include "ETProductType.h"

#include <QDebug>
#include <QtGlobal>

#include <algorithm>

namespace {

// The calendar whose pages the lab assembles itself: its order text says so.
constexpr int ETOrderItemLabAssembledCalendar = 106;

} // namespace

ETOrderItem::ETOrderItem(ETOrderableItem* item, ETProductAbstract* product, int amount)
    : ETAbstractItem(item ? item->visibleDescription() : QString(), -1, nullptr, "OrderItem")
    , m_amount(boundedAmount(amount))
{
    // Only a picture brings its own optimisation setting; other items, and a missing one, start
    // with the default of ETImage.
    auto* picture = qobject_cast<ETImage*>(item);
    m_optimize = picture ? picture->useABK() : ETImage::defaultUseABK();
    // The item must be attached before the next steps, because chooseProduct and croppingFor read
    // m_item and not the parameter.
    setItem(item);
    m_product = chooseProduct(product);
    // A result of 0 means the format asks for no cropping, so m_cropping keeps its initial 1.
    if (const ETCropType cropping = croppingFor(m_product))
        m_cropping = cropping;
    m_order = ETOrderGroup::instance()->orderForKeyAccount(m_product->keyAccount());
}

ETOrderItem::~ETOrderItem() = default;

// Takes 64 bits so that a large computed amount is clamped before it is narrowed to int: 1200
// gives 999 and -3 gives 0.
int ETOrderItem::boundedAmount(qint64 amount)
{
    return int(std::clamp<qint64>(amount, 0, MaximumAmount));
}

QList<ETOrderItem*> ETOrderItem::orderItems(const ETItemList& items)
{
    QList<ETOrderItem*> lines;
    for (ETAbstractItem* item : items) {
        // The cast yields null for other kinds of element and for null entries, so both are
        // skipped.
        if (auto* line = qobject_cast<ETOrderItem*>(item))
            lines.append(line);
    }
    return lines;
}

// The order of the tests is the rule: a photo product's own product wins even over a wish it would
// accept, and the registry is asked only for other items whose wish is missing or refused.
ETProductAbstract* ETOrderItem::chooseProduct(ETProductAbstract* wish) const
{
    ETProductAbstract* chosen = nullptr;
    ETOrderableItem* item = m_item.data();
    if (!item)
        chosen = wish;
    else if (auto* photoProduct = qobject_cast<ETItemPrintFun*>(item))
        chosen = photoProduct->product();
    else if (wish && item->acceptsProduct(wish))
        chosen = wish;
    else
        chosen = ETProductRegistry::instance()->defaultProduct(item, 1023);
    return chosen ? chosen : ETProductAbstract::nullProduct();
}

// Only a picture combined with an ETProduct gets a cropping. A format height of 399 mm gives 1,
// and 400 mm already gives 2.
ETCropType ETOrderItem::croppingFor(const ETProductAbstract* product) const
{
    if (!qobject_cast<ETImage*>(m_item.data()) || !dynamic_cast<const ETProduct*>(product))
        return 0;
    return product->sizeMm().height() < 400 ? 1 : 2;
}

ETOrderableItem* ETOrderItem::orderableItem() const
{
    return m_item.data();
}

ETOrder* ETOrderItem::order() const
{
    return m_order.data();
}

int ETOrderItem::quality() const
{
    return m_item ? m_item->quality(m_product) : -1;
}

int ETOrderItem::optimizeValue() const
{
    ETOrderableItem* item = m_item.data();
    if (!item)
        return 0;
    const bool itemCanOptimize = item->canOptimizeLayout() && item->canOptimizeImage();
    ETOptimizeJob* job = item->optimizeJob();
    // For a combined job the line's own flag is ignored: with m_optimize off and an item that can
    // optimise layout and image, the result is still 1.
    if (job && ETOptimizeJobAccess::instance()->isCombined(job))
        return itemCanOptimize ? 1 : 0;
    return m_optimize && itemCanOptimize ? 1 : 0;
}

QString ETOrderItem::orderTxt() const
{
    ETOrderableItem* item = m_item.data();
    if (!item || qobject_cast<ETImage*>(item) || qobject_cast<ETItemDVD*>(item))
        return QString();
    QStringList lines = orderTxtHead();
    lines << item->orderTxtLines();
    return lines.join(QLatin1Char('\n'));
}

// Shared by orderTxt and takeValue, so both write the same head. It calls optimizeValue, whose
// answer depends on the item's current job.
QStringList ETOrderItem::orderTxtHead() const
{
    QStringList lines = m_product->orderTxtLines();
    lines << QStringLiteral("QTY=%1").arg(m_amount) << QStringLiteral("OPTIMIZE=%1").arg(optimizeValue());
    if (m_product->orderTxtValue(QStringLiteral("TYPE")) == ETProductType::articleCode(ETOrderItemLabAssembledCalendar))
        lines << QStringLiteral("MONTAGE=0");
    return lines;
}

QString ETOrderItem::htmlRow(int index) const
{
    return QStringLiteral("<tr><td>%1</td><td>").arg(index) + htmlCells();
}

// Closes the row that htmlRow opens; takeValue stores these cells without a position. The amount
// is filled into its own fragment before it is appended, so a "%1" within a product name is not
// replaced.
QString ETOrderItem::htmlCells() const
{
    QString cells = m_product->escapedNameList().join(QString());
    cells += QStringLiteral("</td><td>%1</td><td>").arg(m_amount);
    if (m_item)
        cells += m_item->htmlPreview().join(QString());
    cells += QStringLiteral("</td></tr>");
    return cells;
}

void ETOrderItem::writeOrderData(QDomDocument& doc, QDomNode& parent, int pos, ETAPMBill* bill) const
{
    ETOrderableItem* item = m_item.data();
    if (!item || qobject_cast<ETImage*>(item) || qobject_cast<ETItemDVD*>(item))
        return;
    item->writeOrderPosition(doc, parent, m_amount, m_product, pos, bill);
}

ETOrderValue::Line ETOrderItem::takeValue()
{
    ETOrderValue::Line line;
    line.amount = m_amount;
    line.product = m_product;
    line.optimize = m_optimize;
    line.cropping = m_cropping;
    line.quarterTurns = m_quarterTurns;
    line.archive = ETOrderableItem::archiveFor(m_product);
    line.htmlCells = htmlCells();
    ETOrderableItem* item = m_item.data();
    // Without an item the value keeps its default kind and carries only the fields set above.
    if (!item)
        return line;
    if (auto* picture = qobject_cast<ETImage*>(item)) {
        line.kind = ETOrderValue::Line::Kind::Picture;
        line.picture = picture;
        return line;
    }
    if (auto* dvd = qobject_cast<ETItemDVD*>(item)) {
        line.kind = ETOrderValue::Line::Kind::Dvd;
        line.show = ETOrderValue::Show::of(*dvd);
        return line;
    }
    // The job first: the order text's "OPTIMIZE" asks what kind it is.
    ETOptimizeJob* made = item->createOptimizeJob();
    line.job = item->sharedOptimizeJob();
    // The empty deleter means this pointer never frees the job, so it is valid only as long as the
    // item keeps it.
    if (!line.job && made) {
        // An item without a shared handle keeps its job itself.
        line.job = std::shared_ptr<ETOptimizeJob>(made, [](ETOptimizeJob*) {});
    }
    line.description = item->visibleDescription();
    line.orderTextLines = orderTxtHead();
    if (auto* product = qobject_cast<ETItemPrintFun*>(item)) {
        // The job's lines come after its preparation.
        line.kind = ETOrderValue::Line::Kind::Product;
        line.positionOptimize = product->optimizesPosition();
    } else {
        line.orderTextLines << item->orderTxtLines();
    }
    return line;
}

bool ETOrderItem::hasId(int id) const
{
    return id == this->id() || (m_item && m_item->id() == id);
}

ETImageList ETOrderItem::images() const
{
    return m_item ? m_item->images() : ETImageList();
}

void ETOrderItem::setItem(ETOrderableItem* item)
{
    // Dropping every connection from the old item keeps its later signals from reaching this line,
    // and keeps a repeated call with the same item from connecting it twice.
    if (m_item)
        disconnect(m_item.data(), nullptr, this, nullptr);
    m_item = item;
    if (item) {
        connect(item, &ETOrderableItem::changed, this, &ETOrderItem::updateItem);
        // Queued, so updateItem runs from the event loop later and not in the middle of the item's
        // image update.
        connect(item, &ETOrderableItem::imageDataChanged, this, &ETOrderItem::updateItem, Qt::QueuedConnection);
    }
    announceChange();
}

// Listeners of the first announcement see the new product with the old cropping; a second one
// follows if the cropping changes. The format's choice replaces a cropping set by hand: moving a
// picture from a height of 300 mm to 450 mm turns 1 into 2.
void ETOrderItem::setProduct(ETProductAbstract* product)
{
    if (product == m_product)
        return;
    if (!product || (m_item && !m_item->acceptsProduct(product))) {
        qCDebug(zelkLog, "ETOrderItem::setProduct: Kann Produkt nicht ändern");
        return;
    }
    m_product = product;
    announceChange();
    announcePrices();
    const ETCropType cropping = croppingFor(product);
    if (cropping && cropping != m_cropping) {
        m_cropping = cropping;
        announceChange();
    }
}

void ETOrderItem::setProduct(const QString& name)
{
    setProduct(ETProductRegistry::instance()->productByName(name, 1023));
}

void ETOrderItem::setAmount(int wanted)
{
    // Bounded before the comparison, so asking for 1500 on a line that already has 999 announces
    // nothing.
    const int amount = boundedAmount(wanted);
    if (amount == m_amount)
        return;
    m_amount = amount;
    announceChange();
    announcePrices();
}

void ETOrderItem::setCropping(ETCropType cropping)
{
    if (cropping == m_cropping)
        return;
    m_cropping = cropping;
    announceChange();
}

void ETOrderItem::setEnableOptimization(bool on)
{
    if (on == m_optimize)
        return;
    m_optimize = on;
    announceChange();
    announcePrices();
}

void ETOrderItem::incrementQuarterTurns()
{
    // The count is not wrapped at 4. ETOrderItemDelegate::printedImage rotates once per count, so
    // 5 looks like 1.
    ++m_quarterTurns;
    announceChange();
}

// Unlike hasId, this asks the item's own containsItem, so the item decides which further ids count
// as its content.
bool ETOrderItem::containsItem(int id)
{
    return id == this->id() || (m_item && m_item->containsItem(id));
}

QImage ETOrderItem::image()
{
    return m_item ? m_item->image() : QImage();
}

QImage ETOrderItem::image(const QSize& size)
{
    return m_item ? m_item->image(size) : QImage();
}

void ETOrderItem::updateItem()
{
    announceChange();
}

// Sends both the line's typed signal and the inherited one, so listeners that know only the base
// class are told as well.
void ETOrderItem::announceChange()
{
    emit changed(this);
    emit itemChanged(this);
}

void ETOrderItem::announcePrices()
{
    // The guarded pointer is null when no order was found or the order has since been deleted;
    // then there are no prices to update.
    if (m_order)
        m_order->internalUpdate();
}
