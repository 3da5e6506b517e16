/*
 * Holds the lines of one key account's cart order and keeps, for all orders together, a count of
 * the lines that use each item. addItem() raises the count; remove(), removeAll() and
 * replaceLineItem() lower it, and at zero an item taken over by adoptItem() is scheduled for
 * deletion. A removal keeps to one order: release the line's count and connection, let the base
 * container drop the line, then schedule the line itself for deletion. Changes are announced
 * through containerChanged() and internalUpdate(), which are silent while m_announce is off.
 */
#include "ETOrder.h"

#include "ETAPMBill.h"
#include "ETItemDVD.h"
#include "ETItemPrintFun.h"
#include "ETKeyAccountManager.h"
#include "ETLocrServiceData.h"
#include "ETLogInfo.h"
#include "ETOrderItem.h"
#include "ETOrderableItem.h"
#include "ETProductAbstract.h"
#include "ETProductGroupRegistry.h"

#include <QDate>
#include <QDebug>
#include <QLocale>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// Lines per orderable item, over every order.
QHash<const ETOrderableItem*, int>& etOrderLineCounts()
{
    static QHash<const ETOrderableItem*, int> counts;
    return counts;
}

// The items the cart owns (adoptItem): deleted with their last line.
QSet<const ETOrderableItem*>& etOrderAdoptedItems()
{
    static QSet<const ETOrderableItem*> adopted;
    return adopted;
}

// Only positive counts stay in the hash. With two lines on an item, a delta of -1 stores 1 and the
// item lives on; with one line it gives 0, the entry goes, and an adopted item is deleted once
// control returns to the event loop.
void etOrderChangeLineCount(const ETOrderableItem* item, int delta)
{
    if (!item)
        return;
    const int count = etOrderLineCounts().value(item, 0) + delta;
    if (count > 0) {
        etOrderLineCounts().insert(item, count);
        return;
    }
    etOrderLineCounts().remove(item);
    // Receivers of the line's removal may still look at its item.
    if (etOrderAdoptedItems().remove(item))
        const_cast<ETOrderableItem*>(item)->deleteLater();
}

} // namespace

// Key account 1320 gives the container id 201320. setKeyAccount() later changes only m_keyAccount,
// so the id keeps the number the order was made with.
ETOrder::ETOrder(int keyAccount, QObject* parent)
    : ETItemContainer(QString::number(keyAccount), 200000 + keyAccount, parent)
    , m_keyAccount(keyAccount)
{
    setObjectName(tr("Order"));
    // The date in the program's locale (its configured language), not that
    // of the session, which may be the C locale's English.
    m_subjectOfFotoIndex = tr("Bestellung vom %1").arg(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
}

ETOrder::~ETOrder() = default;

void ETOrder::setUpdatesEnabled(bool on)
{
    // The flag is set before internalUpdate() tests it, so switching off is silent and switching
    // on announces. ETOrderController::addItems() uses an on-off pair to get a single announcement
    // in the middle of a list.
    m_announce = on;
    internalUpdate();
}

void ETOrder::containerChanged()
{
    if (!m_announce)
        return;
    emit itemChanged(this);
    internalUpdate();
}

void ETOrder::internalUpdate()
{
    if (m_announce)
        emit pricesChanged();
}

bool ETOrder::acceptsItem(ETAbstractItem* item, ETAbstractItem*)
{
    auto* line = qobject_cast<ETOrderItem*>(item);
    if (!line || !line->product() || itemList()->contains(item))
        return false;
    // The flags are compared whole, not by a shared bit as in hasProductType(): an order of type
    // 128 refuses a product flagged 160.
    return line->product()->keyAccountProductType() == keyAccountProductType();
}

int ETOrder::keyAccountProductType() const
{
    return ETKeyAccountManager::instance()->productType(m_keyAccount);
}

ETOrderValue::Order ETOrder::takeValue()
{
    ETOrderValue::Order taken;
    taken.order = this;
    taken.keyAccount = keyAccount();
    taken.productTypes = keyAccountProductType();
    taken.smallFormat = hasSmallFormat();
    taken.title = subjectOfFotoIndex();
    taken.couponValid = m_coupon.isValid();
    taken.couponCode = m_coupon.code();
    taken.couponCampaign = m_coupon.campaignNumber();
    taken.paperType = m_paperType;
    for (ETOrderItem* line : orderItems()) {
        taken.lines.append(line->takeValue());
        // The login of the picture export goes once with the order: the
        // first line that asks for its pictures to be published names it
        // (the user and the user's special key as session id).
        const ETOrderableItem* item = line->orderableItem();
        // A line without an item gets default data here instead of a call through a null pointer.
        const ETLocrServiceData locr = item ? item->locrServiceData() : ETLocrServiceData();
        // Both parts must be filled, so a line with a user but no key does not keep a later
        // complete one from being taken. Once exportLogin is set, later lines are passed over.
        if (taken.exportLogin.isEmpty() && !locr.first().isEmpty() && !locr.third().isEmpty()) {
            taken.exportLogin = locr.first();
            taken.exportSessionId = locr.third();
        }
    }
    taken.billKeyAccount = ETKeyAccountManager::instance()->keyAccountForProductType(keyAccountProductType());
    taken.productCounts = amountsPerProduct();
    return taken;
}

QMap<ETProductAbstract*, int> ETOrder::amountsPerProduct()
{
    QMap<ETProductAbstract*, int> amounts;
    const QList<ETOrderItem*> lines = ETOrderItem::orderItems(*itemList());
    for (const ETOrderItem* line : lines) {
        if (line->product())
            amounts[line->product()] += line->amount();
        // A photo product brings its supplements and the content it uses,
        // once per copy.
        if (auto* photoProduct = qobject_cast<ETItemPrintFun*>(line->orderableItem())) {
            // A supplement counted 2 per copy adds 6 on a line of 3 copies. The sum is built with
            // += because one product may come from several lines or from both maps.
            for (const QMap<ETProductAbstract*, int>& counts : {photoProduct->supplements(), photoProduct->contentCharges()}) {
                for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                    amounts[it.key()] += it.value() * line->amount();
            }
        }
    }
    return amounts;
}

QList<ETOrderItem*> ETOrder::orderItems() const
{
    return ETOrderItem::orderItems(*const_cast<ETOrder*>(this)->itemList());
}

ETOrderableItemList ETOrder::orderableItems() const
{
    ETOrderableItemList items;
    const QList<ETOrderItem*> lines = orderItems();
    for (const ETOrderItem* line : lines)
        items.append(line->orderableItem());
    return items;
}

int ETOrder::totalAmount() const
{
    int sum = 0;
    const QList<ETOrderItem*> lines = orderItems();
    for (const ETOrderItem* line : lines)
        sum += int(line->amount());
    return sum;
}

bool ETOrder::hasUnavailableProducts() const
{
    const QList<ETOrderItem*> lines = orderItems();
    // An empty order gives false, and a line that lost its product is passed over rather than
    // counted as unavailable.
    return std::any_of(lines.cbegin(), lines.cend(), [](const ETOrderItem* line) {
        return line->product() && !line->product()->isAvailable();
    });
}

ETImageList ETOrder::images() const
{
    ETImageList pictures;
    const QList<ETOrderItem*> lines = orderItems();
    for (const ETOrderItem* line : lines)
        pictures.append(line->images());
    return pictures;
}

ETOrderItem* ETOrder::addItem(ETOrderableItem* item, ETProductAbstract* product, int amount, int index)
{
    if (!product)
        return nullptr;
    auto* line = new ETOrderItem(item, product, amount);
    // The parent marks the line as made by this order. replaceLineItem(), releaseLine() and
    // deleteOwnedLine() test it before they touch a count or delete the line.
    line->setParent(this);
    connect(line, &ETOrderItem::changed, this, &ETOrder::orderItemChanged);
    // The count is raised only after the insertion has succeeded, so a refused line can be deleted
    // here without correcting any count.
    if (!insert(line, index)) {
        delete line;
        qCDebug(zelkLog, "Item konnte nicht in Warenkorb eingefügt werden.");
        return nullptr;
    }
    etOrderChangeLineCount(item, 1);
    return line;
}

void ETOrder::replaceLineItem(ETOrderItem* line, ETOrderableItem* item)
{
    // The test for the same item is needed: lowering its count from 1 to 0 first would schedule an
    // adopted item for deletion although the line keeps it.
    if (!line || !itemList()->contains(line) || line->orderableItem() == item)
        return;
    // Only the lines the order made count their items.
    const bool counted = line->parent() == this;
    if (counted)
        etOrderChangeLineCount(line->orderableItem(), -1);
    line->setItem(item);
    if (counted)
        etOrderChangeLineCount(item, 1);
}

ETOrderItem* ETOrder::dvdOrderItem() const
{
    const QList<ETOrderItem*> lines = orderItems();
    for (ETOrderItem* line : lines) {
        if (qobject_cast<ETItemDVD*>(line->orderableItem()))
            return line;
    }
    return nullptr;
}

int ETOrder::positionsTotal()
{
    // A temporary bill is built for each call, so the order stores no sum that could fall behind
    // its lines.
    return ETAPMBill(this).positionsTotal();
}

int ETOrder::total()
{
    return ETAPMBill(this).grandTotal();
}

int ETOrder::sortValue() const
{
    const int weight = ETProductGroupRegistry::instance()->sortWeight(static_cast<ETProductGroup>(productType()));
    // A weight of 20 gives 20 for an empty order and 120 for one with lines. The cart page sorts
    // by this value in ascending order.
    return weight + (count() > 0 ? 100 : 0);
}

bool ETOrder::hasSmallFormat() const
{
    const QList<ETOrderItem*> lines = orderItems();
    for (const ETOrderItem* line : lines) {
        const ETProductAbstract* product = line->product();
        if (!product)
            continue;
        const QString head = product->orderTxtHead();
        if (head == QLatin1String("[ACCESSOIRE]") || head == QLatin1String("[PHOTOPRODUCT]"))
            continue;
        // A product without a format (the picture DVD beside the premium
        // prints) is no small print.
        const QSize format = product->sizeMm();
        if (format.isEmpty())
            continue;
        // One short side is enough: 130 x 180 counts as small, 131 x 131 does not.
        if (format.width() < 131 || format.height() < 131)
            return true;
    }
    return false;
}

void ETOrder::setCoupon(const ETCoupon* coupon)
{
    // A null or invalid coupon leaves the present one in place; clearCoupon() is the way to drop
    // it.
    if (coupon && coupon->isValid())
        m_coupon = *coupon;
}

int ETOrder::orderCount(const ETOrderableItem* item)
{
    return etOrderLineCounts().value(item, 0);
}

void ETOrder::adoptItem(ETOrderableItem* item)
{
    if (!item)
        return;
    // The lines have to be added before the item is handed over: an item without a counted line is
    // scheduled for deletion right here.
    if (etOrderLineCounts().value(item, 0) > 0)
        etOrderAdoptedItems().insert(item);
    else
        item->deleteLater();
}

void ETOrder::releaseLine(ETAbstractItem* item)
{
    auto* line = qobject_cast<ETOrderItem*>(item);
    if (!line)
        return;
    if (line->parent() == this)
        etOrderChangeLineCount(line->orderableItem(), -1);
    // The line object lives on until the event loop deletes it, but its changes no longer reach
    // the order's listeners.
    disconnect(line, &ETOrderItem::changed, this, &ETOrder::orderItemChanged);
}

void ETOrder::deleteOwnedLine(ETAbstractItem* item)
{
    // Receivers of the removal may still look at the line.
    if (item && item->parent() == this)
        item->deleteLater();
}

bool ETOrder::remove(ETAbstractItem* item, bool emitSignal)
{
    // An item that is not in the list goes straight to the base class, so no count is lowered and
    // nothing is deleted for it.
    if (!item || !itemList()->contains(item))
        return ETItemContainer::remove(item, emitSignal);
    const int occurrences = int(itemList()->count(item));
    for (int i = 0; i < occurrences; ++i)
        releaseLine(item);
    // The counts are already lowered at this point, so code that reacts to the removal reads the
    // new orderCount().
    const bool removed = ETItemContainer::remove(item, emitSignal);
    deleteOwnedLine(item);
    return removed;
}

void ETOrder::removeAll()
{
    // A copy, because the lines are still needed after the base class has emptied its own list.
    const ETItemList lines = *itemList();
    for (ETAbstractItem* item : lines)
        releaseLine(item);
    ETItemContainer::removeAll();
    const QSet<ETAbstractItem*> distinct(lines.cbegin(), lines.cend());
    for (ETAbstractItem* item : distinct)
        deleteOwnedLine(item);
}
