/*
 * Reads a product's prices from XML into a table under complete price keys and prices quantities
 * from it. Each price is stored once per order way it names, and the levels and models met are
 * noted. Pricing tries the noted models without a bill, then runs the chosen one again with the
 * caller's bill, so trial runs leave no lines. Transfer articles of type 2 or 3 instead combine
 * the transfer prices of the counted products. Public queries take a shared lock and reload an
 * exclusive one; methods ending in Locked expect the caller to hold it.
 */
#include "ETAPMPriceList.h"

#include "ETAPMBill.h"
#include "ETAPMBillPosition.h"
#include "ETAPMBillPositionInvalid.h"
#include "ETLogInfo.h"
#include "ETProductAbstract.h"

#include <QDebug>
#include <QList>

#include <algorithm>
#include <mutex>

namespace {

// The order ways of an "input_source" or "delivery_type" value: empty means
// both, "0" and "1" themselves, anything else none (the element then stores
// nothing).
QList<int> etPriceListWays(const QString& text)
{
    if (text.isEmpty())
        return {0, 1};
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (ok && (value == 0 || value == 1))
        return {value};
    return {};
}

int etPriceListInt(const QDomElement& element, const QString& name)
{
    // Missing attributes and text that is no number read as 0.
    return element.attribute(name).toInt(nullptr, 10);
}

} // namespace

ETAPMPriceList::ETAPMPriceList(ETProductAbstract* product, const QDomElement& element)
    : m_product(product)
{
    // No lock is needed, as no other thread can hold the object before its constructor returns.
    read(element);
}

ETAPMPriceList::~ETAPMPriceList() = default;

// Readers wait until the new prices are in, so none sees the emptied tables. A null element leaves
// the list without models, and a normal pricing then ends in model 7.
void ETAPMPriceList::reload(const QDomElement& element)
{
    std::unique_lock lock(m_lock);
    m_entries.clear();
    m_models.clear();
    m_levels.clear();
    m_maxLevel = 0;
    m_type = 0;
    read(element);
}

// Only the first character counts, and its case matters: "L" and "l" both give model 2, while "b"
// gives 6. Prices of model 6 are stored, but priceByModelLocked has no case for them, so that
// model is never chosen.
int ETAPMPriceList::modelOfType(const QString& type, bool transfer)
{
    if (type.isEmpty())
        return transfer ? 3 : 1;
    switch (type.at(0).unicode()) {
    case 'B': return 1;
    case 'L':
    case 'l': return 2;
    case 'F': return 3;
    case 'Z': return 4;
    default: return 6;
    }
}

void ETAPMPriceList::read(const QDomElement& element)
{
    if (element.isNull())
        return;
    // The tag decides two things: prices without a type become model 3 instead of 1, and m_type
    // leaves 0, which is what can send price() to combinedTransferPrice.
    const bool transfer = element.tagName() == QLatin1String("transfer");
    if (transfer) {
        // 0, a missing value and text that is no number all mean type 1.
        const int model = etPriceListInt(element, QStringLiteral("model"));
        m_type = model == 0 ? 1 : model;
    }
    for (const QString& section : {QStringLiteral("base_prices"), QStringLiteral("discount_prices")}) {
        // A missing section gives a null element without children, so the loop below simply does
        // not run.
        const QDomElement prices = element.firstChildElement(section);
        for (QDomNode node = prices.firstChild(); !node.isNull(); node = node.nextSibling())
            readPrice(node, transfer);
    }
}

void ETAPMPriceList::readPrice(const QDomNode& node, bool transfer)
{
    // A node that is no element (a comment) reads as an element without
    // attributes: price 0 at level 0 for every order way.
    const QDomElement element = node.toElement();
    const QString levelText = element.attribute(QStringLiteral("level"));
    const int level = levelText.isEmpty() ? 0 : levelText.toInt(nullptr, 10);
    const QString type = element.attribute(QStringLiteral("type"));
    const int model = modelOfType(type, transfer);
    if (level < 0) {
        // A negative level would give a key that cannot be stored.
        qWarning().noquote() << QStringLiteral("ETAPMPriceList::readPrice: Level %1 ist ungültig, Preis ignoriert")
                                    .arg(level);
        return;
    }
    Entry entry;
    entry.valid = true;
    // The whole text must be "L". A price of type "l" also belongs to model 2, but as a unit
    // price.
    entry.package = type == QLatin1String("L");
    entry.price = etPriceListInt(element, QStringLiteral("price"));
    entry.quantity = etPriceListInt(element, QStringLiteral("quantity"));
    entry.transferBasePrice = etPriceListInt(element, QStringLiteral("transfer_base_price"));
    entry.transferUnitPrice = etPriceListInt(element, QStringLiteral("transfer_unit_price"));

    m_maxLevel = std::max(m_maxLevel, level);
    const QList<int> inputSources = etPriceListWays(element.attribute(QStringLiteral("input_source")));
    const QList<int> deliveryTypes = etPriceListWays(element.attribute(QStringLiteral("delivery_type")));
    // An element that names no order way is stored four times, under 0-0, 0-1, 1-0 and 1-1; one
    // with only input source 1 is stored twice.
    for (int inputSource : inputSources) {
        for (int deliveryType : deliveryTypes) {
            // Later elements win: "discount_prices" overrides "base_prices".
            m_entries.insert(ETAPMPriceKey(inputSource, deliveryType, level, model), entry);
            m_levels.insert(level);
        }
    }
    m_models.insert(model);
}

// Where asserts are compiled out, an incomplete key gets the null entry and is never hashed.
// Callers use the valid flag to tell a missing price from a stored price of 0.
ETAPMPriceList::Entry ETAPMPriceList::entryLocked(const ETAPMPriceKey& key) const
{
    Q_ASSERT_X(key.isComplete(), "ETAPMPriceList::entry", "price look-up with an incomplete key");
    if (!key.isComplete())
        return Entry();
    return m_entries.value(key, Entry());
}

ETAPMPriceList::Entry ETAPMPriceList::entry(const ETAPMPriceKey& key) const
{
    std::shared_lock lock(m_lock);
    return entryLocked(key);
}

// The key's own level is ignored. With steps from 10 pieces at level 1 and from 25 at level 2,
// quantity 30 gives 2, 24 gives 1 and 9 gives 0. The highest fitting level wins, so the quantities
// are expected to rise with the levels. A result of 0 says that no step fits, not that level 0 has
// an entry.
int ETAPMPriceList::findLevelLocked(const ETAPMPriceKey& key, int quantity, bool packageOnly) const
{
    ETAPMPriceKey probe(key);
    // From the highest stored level down; level 0 is never compared with
    // the quantity: it is the fallback. Levels without entries would only
    // give the null entry.
    for (auto it = m_levels.crbegin(); it != m_levels.crend() && *it >= 1; ++it) {
        const int level = *it;
        probe.setLevel(level);
        const Entry found = entryLocked(probe);
        if (found.valid && found.quantity <= quantity && (!packageOnly || found.package))
            return level;
    }
    return 0;
}

int ETAPMPriceList::findLevel(const ETAPMPriceKey& key, int quantity, bool packageOnly) const
{
    std::shared_lock lock(m_lock);
    return findLevelLocked(key, quantity, packageOnly);
}

// A step ends one piece before the next one begins: if level 2 starts at 25, level 1 ends at 24.
// Without an entry at exactly the next level, -1 stands for an open end.
int ETAPMPriceList::upperBoundLocked(const ETAPMPriceKey& key) const
{
    ETAPMPriceKey next(key);
    next.setLevel(key.level() + 1);
    const Entry found = entryLocked(next);
    return found.valid ? found.quantity - 1 : -1;
}

int ETAPMPriceList::upperBound(const ETAPMPriceKey& key) const
{
    std::shared_lock lock(m_lock);
    return upperBoundLocked(key);
}

int ETAPMPriceList::priceByModel(const ETAPMPriceKey& key, int model, int quantity, int orderValue,
                                 ETAPMBill* bill) const
{
    std::shared_lock lock(m_lock);
    return priceByModelLocked(key, model, quantity, orderValue, bill);
}

// Returns cents, or -1 when the model cannot price the quantity. Lines are added only when a bill
// is given, and the bill then owns them. Level and model of the key are replaced in a working copy
// and may be wildcards, but input source and delivery type must be set.
int ETAPMPriceList::priceByModelLocked(const ETAPMPriceKey& key, int model, int quantity, int orderValue,
                                       ETAPMBill* bill) const
{
    ETAPMPriceKey work(key);
    switch (model) {
    case 1: {
        work.setModel(1);
        // The step reached prices all pieces, not just those above its start: 30 pieces in a step
        // of 12 cents cost 360.
        const int level = findLevelLocked(work, quantity, false);
        work.setLevel(level);
        const Entry found = entryLocked(work);
        if (!found.valid)
            return -1;
        if (bill)
            bill->addPosition(new ETAPMBillPosition(quantity, m_product, 1, level, found.price, quantity, 1));
        return quantity * found.price;
    }
    case 2: {
        if (quantity == 0)
            return 0;
        work.setModel(2);
        const int unitLevel = findLevelLocked(work, quantity, false);
        // Even a stored level 0 does not count: no step of this model
        // reaches the quantity.
        if (unitLevel == 0)
            return -1;
        work.setLevel(unitLevel);
        const int unitPrice = entryLocked(work).price;
        // This search only adds a condition to the one above, so the package level is never higher
        // than the unit level.
        const int packageLevel = findLevelLocked(work, quantity, true);
        if (packageLevel > 0) {
            work.setLevel(packageLevel);
            const int packagePrice = entryLocked(work).price;
            // Take a package of 500 cents from 10 pieces at level 1 and a unit price of 20 cents
            // from 25 pieces at level 2. The package then holds 24: 15 pieces cost 500, and 30
            // cost 500 + 6 * 20 = 620.
            const int packageSize = upperBoundLocked(work);
            if (bill) {
                bill->addPosition(new ETAPMBillPosition(unitLevel == packageLevel ? quantity : packageSize,
                                                        m_product, 2, packageLevel, packagePrice, 1, packageSize));
            }
            if (unitLevel == packageLevel)
                return packagePrice;
            // The pieces beyond the package are charged at the unit price.
            const int rest = quantity - packageSize;
            // The loose pieces go in as model 1, because htmlRow names a package size on lines of
            // model 2.
            if (bill && rest > 0)
                bill->addPosition(new ETAPMBillPosition(rest, m_product, 1, unitLevel, unitPrice, rest, 1));
            return packagePrice + rest * unitPrice;
        }
        if (bill)
            bill->addPosition(new ETAPMBillPosition(quantity, m_product, 1, unitLevel, unitPrice, quantity, 1));
        return quantity * unitPrice;
    }
    case 3: {
        if (quantity == 0)
            return 0;
        work.setModel(3);
        const int level = findLevelLocked(work, quantity, false);
        // The step's price covers the whole quantity and is not multiplied: 30 pieces at a fixed
        // price of 250 cost 250.
        work.setLevel(level);
        // A missing entry prices at 0 (the null entry's price).
        const int fixedPrice = entryLocked(work).price;
        if (bill)
            bill->addPosition(new ETAPMBillPosition(1, m_product, 3, level, fixedPrice, 1, 1));
        return fixedPrice;
    }
    case 4: {
        if (orderValue == 0)
            return 0;
        work.setModel(4);
        // For this model the quantity stored with a step is the order value it starts at, so the
        // order value takes the place of the pieces.
        const int level = findLevelLocked(work, orderValue, false);
        // The fallback passes quantity -1 to model 3: that gets past the early return for 0 and
        // reaches no step that starts at 0 or more, so the level 0 price is read.
        if (level > 0) {
            work.setLevel(level);
            const int fixedPrice = entryLocked(work).price;
            if (bill)
                bill->addPosition(new ETAPMBillPosition(1, m_product, 4, level, fixedPrice, 1, 1));
            return fixedPrice;
        }
        // Below the first order-value step the base price of model 3 applies.
        return priceByModelLocked(key, 3, -1, orderValue, bill);
    }
    default:
        // The line counts as 0 in the bill while the caller gets -1, so callers must check the
        // result before adding it to a sum.
        if (bill)
            bill->addPosition(new ETAPMBillPositionInvalid(m_product));
        return -1;
    }
}

int ETAPMPriceList::chooseModel(const ETAPMPriceKey& key, int quantity, int orderValue) const
{
    std::shared_lock lock(m_lock);
    return chooseModelLocked(key, quantity, orderValue);
}

// Model 2 wins at any price once it can price the quantity; otherwise the cheapest model does.
// With model 1 at 150 and model 3 at 120 the result is 3. On equal prices the model tried first
// stays, and 7 means that none could price the quantity.
int ETAPMPriceList::chooseModelLocked(const ETAPMPriceKey& key, int quantity, int) const
{
    // Every model is compared with the order value 0, so model 4 prices at
    // 0 here; stored price lists rely on this choice.
    int chosen = 7;
    int lowest = -1;
    for (int model : m_models) {
        const int candidate = priceByModelLocked(key, model, quantity, 0, nullptr);
        if (candidate == -1)
            continue;
        if (model == 2)
            return 2;
        // The test for 7 lets the first usable model in, since no price of 0 or more is below the
        // starting value of -1.
        if (chosen == 7 || candidate < lowest) {
            chosen = model;
            lowest = candidate;
        }
    }
    return chosen;
}

int ETAPMPriceList::price(const ETAPMPriceKey& key, int quantity, int orderValue, ETAPMBill* bill,
                          const QMap<ETProductAbstract*, int>* counts) const
{
    std::shared_lock lock(m_lock);
    // The field is read directly because type() would lock again. A thread holding the shared lock
    // twice could block for good behind a reload that queued up in between.
    if (m_type == 2 || m_type == 3) {
        // Asks every product's list, this one included: not under the lock.
        lock.unlock();
        return combinedTransferPrice(key, bill, counts);
    }
    const int model = chooseModelLocked(key, quantity, orderValue);
    return priceByModelLocked(key, model, quantity, orderValue, bill);
}

int ETAPMPriceList::combinedTransferPrice(const ETAPMPriceKey& key, ETAPMBill* bill,
                                          const QMap<ETProductAbstract*, int>* counts) const
{
    int highestBase = 0;
    int unitOfHighest = 0;
    bool haveBase = false;
    int sum = 0;
    if (counts) {
        for (auto it = counts->constBegin(); it != counts->constEnd(); ++it) {
            const ETProductAbstract* product = it.key();
            if (!product)
                continue;
            const int base = product->transferBasePrice(key);
            const int unit = product->transferUnitPrice(key);
            // The sum also holds the unit price of the first piece of the most expensive product,
            // which type 2 has to take off again.
            sum += it.value() * unit;
            // The first product with the highest base price keeps it.
            if (base > 0 && (!haveBase || base > highestBase)) {
                haveBase = true;
                highestBase = base;
                unitOfHighest = unit;
            }
        }
    }
    int result = sum;
    // Two pieces with base 300 and unit 50 plus three with base 200 and unit 40 give a sum of 220.
    // Type 2 then costs 300 + 220 - 50 = 470 and type 3 costs 300. Without a base price above 0
    // the sum stands, and without counts it is 0.
    if (haveBase) {
        // Type 2: the first piece of the most expensive product costs its
        // base price, every other piece its unit price. Type 3: the base
        // price alone.
        result = type() == 2 ? highestBase + sum - unitOfHighest : highestBase;
    }
    if (bill)
        bill->addPosition(new ETAPMBillPosition(1, m_product, 5, 0, result, 1, 1));
    return result;
}

int ETAPMPriceList::transferValueLocked(const ETAPMPriceKey& key, int Entry::*field) const
{
    // Transfer prices are read from the product's base entry, level 0 of model 1, whatever level
    // and model the key brings.
    const ETAPMPriceKey work(key.inputSource(), key.deliveryType(), 0, 1);
    return entryLocked(work).*field;
}

int ETAPMPriceList::transferBasePrice(const ETAPMPriceKey& key) const
{
    std::shared_lock lock(m_lock);
    return transferValueLocked(key, &Entry::transferBasePrice);
}

int ETAPMPriceList::transferUnitPrice(const ETAPMPriceKey& key) const
{
    std::shared_lock lock(m_lock);
    return transferValueLocked(key, &Entry::transferUnitPrice);
}

int ETAPMPriceList::type() const
{
    std::shared_lock lock(m_lock);
    return m_type;
}

int ETAPMPriceList::maxLevel() const
{
    std::shared_lock lock(m_lock);
    return m_maxLevel;
}

std::set<int> ETAPMPriceList::models() const
{
    std::shared_lock lock(m_lock);
    return m_models;
}

ETAPMPriceRows ETAPMPriceList::priceRows(const ETAPMPriceKey& pattern) const
{
    std::shared_lock lock(m_lock);
    ETAPMPriceRows rows;
    // Level 0 can be asked for only together with model 1; even the wildcard model 7 gives no
    // rows. A pattern with level -1 does include the entries of level 0.
    if (pattern.level() == 0 && pattern.model() != 1)
        return rows;
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it) {
        if (!pattern.matches(it.key()))
            continue;
        ETAPMPriceRow row;
        row.model = it.key().model();
        row.from = it.value().quantity;
        row.to = upperBoundLocked(it.key());
        row.package = it.value().package;
        rows.insert(row);
    }
    return rows;
}

// Finds the step that starts exactly at the quantity, unlike findLevel: if the steps start at 10
// and 25, 25 finds a price and 24 gives -1. The stored price is returned without multiplying, and
// the lowest level wins if two steps start alike.
int ETAPMPriceList::priceForQuantity(const ETAPMPriceKey& key, const QPair<int, int>& modelAndQuantity) const
{
    std::shared_lock lock(m_lock);
    ETAPMPriceKey work(key);
    work.setModel(modelAndQuantity.first);
    // The stored levels from 0 up (others hold no entry).
    for (const int level : m_levels) {
        work.setLevel(level);
        const Entry found = entryLocked(work);
        if (found.valid && found.quantity == modelAndQuantity.second)
            return found.price;
    }
    return -1;
}

void ETAPMPriceList::dump() const
{
    std::shared_lock lock(m_lock);
    for (int model : m_models)
        qCDebug(zelkLog).noquote() << QStringLiteral("Discountmodel: %1").arg(model);
    QList<ETAPMPriceKey> keys = m_entries.keys();
    // Sorting makes the listing independent of the order in which the table hands out its keys.
    std::sort(keys.begin(), keys.end());
    for (const ETAPMPriceKey& key : keys) {
        const Entry stored = m_entries.value(key);
        qCDebug(zelkLog).noquote()
            << QStringLiteral("Key: %1 => (P: %2, Q: %3)").arg(key.debugText()).arg(stored.price).arg(stored.quantity);
    }
}
