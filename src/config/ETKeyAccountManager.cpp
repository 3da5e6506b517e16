/*
 * Keeps the ordered list of key-account records, filled from the configuration file or from an
 * option, and answers questions about master number, product line, products and prices from it.
 * Lookups go by number or product type and take the first matching record, so list order decides
 * between duplicates. Methods that hold m_mutex call others that lock it again, so the mutex has
 * to be recursive. The user's message about missing key accounts is sent only after the lock is
 * released.
 */
#include "ETKeyAccountManager.h"

#include "ETGenericKeyAccountController.h"
#include "ETHumanReadable.h"
#include "ETInstalledFunction.h"
#include "ETKeyAccountData.h"
#include "ETOrderGroup.h"
#include "ETPlatformIndependent.h"
#include "ETProductAbstract.h"
#include "ETProductGroupRegistry.h"
#include "ETProductRegistry.h"

#include <QDebug>

#include <mutex>

namespace {

// One row of the table below: the word in the file, the product type and group its record gets,
// and whether the record goes to the front of the list.
struct ProductLine
{
    const char* word;
    int productType;
    int group;
    bool inFront;
};

// The product-line words of "keyaccount.xml" (compared exactly).
constexpr ProductLine productLines[] = {
    {"premiumfoto", ETKeyAccountManager::PremiumPhotos, 1, false},
    {"foto", ETKeyAccountManager::StandardPhotos, 1, false},
    {"poster", ETKeyAccountManager::Posters, 2, false},
    {"fun", ETKeyAccountManager::Fun, 3, false},
    {"printfun", ETKeyAccountManager::PrintFun, 5, false},
    {"book", ETKeyAccountManager::Books, 4, false},
    {"canvas", ETKeyAccountManager::Canvas, 4, true},
};

// Gives a pointer into the constant table, or null for a word that is not in it; "Foto" with a
// capital is not found.
const ProductLine* productLine(const QString& word)
{
    for (const ProductLine& line : productLines) {
        if (word == QLatin1String(line.word))
            return &line;
    }
    return nullptr;
}

} // namespace

namespace {

// The warning "no keyaccounts?" and the user's message (through the
// requester); called without the manager's lock.
void tellNoKeyAccounts()
{
    qWarning("no keyaccounts?");
    // Told outside the lock: the user is told through a message window.
    const ETKeyAccountManager::NoKeyAccountsHandler handler = ETInstalledFunction<ETKeyAccountManager, ETKeyAccountManager::NoKeyAccountsHandler>::get();
    // Without an installed handler the warning in the log is all that happens.
    if (handler)
        handler();
}

} // namespace

ETKeyAccountManager* ETKeyAccountManager::instance()
{
    // The initializer runs once, even when threads make the first call together. The list is read
    // before the provider is installed, so masterKeyAccount() can already fall back on it. The
    // provider captures the pointer, because calling instance() from inside this initializer would
    // enter it again.
    static ETKeyAccountManager* manager = [] {
        auto* created = new ETKeyAccountManager();
        created->readKeyAccounts();
        // The per-user folders ("kvb/<master>/") are named after the master.
        ETPlatformIndependent::setMasterKeyAccountProvider([created] { return created->masterKeyAccount(); });
        return created;
    }();
    return manager;
}

ETKeyAccountManager::ETKeyAccountManager(const QString& fileName)
    : ETXMLConfig(fileName, true)
{
    // Replaces the controller's built-in number with the file's master number. Being in the
    // constructor, this is done before instance() reads the key accounts.
    if (isGeneric()) {
        ETGenericKeyAccountController::setGenericMasterNumber(
            getText(QStringLiteral("masterkeyaccount"), QStringLiteral("0")).toInt(nullptr, 10));
    }
}

ETKeyAccountManager::~ETKeyAccountManager()
{
    qDeleteAll(m_keyAccounts);
}

bool ETKeyAccountManager::isGeneric() const
{
    std::scoped_lock lock(m_mutex);
    return getBoolAttribute(QStringLiteral("mode"), QStringLiteral("generic"), false);
}

void ETKeyAccountManager::readKeyAccounts()
{
    std::scoped_lock lock(m_mutex);
    clearKeyAccounts();
    for (QDomNode node = rootElement().firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        // Comments and text between the elements convert to a null element and are passed over, as
        // are elements with other names.
        if (element.isNull() || element.tagName() != QLatin1String("keyaccount"))
            continue;
        // Text that is no decimal number gives 0. Such a record is still added, but
        // keyAccountNumbers() and masterKeyAccount() skip it.
        const int number = element.text().toInt(nullptr, 10);
        const QString word = element.attribute(QStringLiteral("type"));
        int flag = 0;
        if (const ProductLine* line = productLine(word)) {
            flag = line->productType;
            addKeyAccount(number, line->productType, line->group, line->inFront);
        } else {
            qWarning().noquote() << QStringLiteral("unknown keyaccount type ") + word;
        }
        // For an unknown word no record was added and the flag is still 0; the number is
        // registered under that.
        ETProductGroupRegistry::instance()->setKeyAccount(static_cast<ETProductGroup>(flag), number);
    }
}

// Deletes the records and, through them, their products, so product pointers handed out earlier
// are invalid afterwards.
void ETKeyAccountManager::clearKeyAccounts()
{
    std::scoped_lock lock(m_mutex);
    qDeleteAll(m_keyAccounts);
    m_keyAccounts.clear();
}

void ETKeyAccountManager::addKeyAccount(int number, int productType, int group, bool inFront)
{
    std::scoped_lock lock(m_mutex);
    auto* record = new ETKeyAccountData(number, productType, group);
    // Front records overtake those read before them: foto, poster, canvas in the file become
    // canvas, foto, poster in the list.
    if (inFront)
        m_keyAccounts.prepend(record);
    else
        m_keyAccounts.append(record);
    // Now that there is a record, a list that becomes empty later is reported to the user again.
    m_reportedNoKeyAccounts = false;
}

// Replaces the whole list with the numbers of a comma-separated text and returns how many were
// accepted. "12,x,0,34" gives 2: record 12 with group 1 and record 34 with group 2, both as
// premium photos. The master number set before is left alone.
int ETKeyAccountManager::setKeyAccountsFromOption(const QString& list)
{
    int accepted = 0;
    bool report = false;
    {
        // The inner scope ends the lock before tellNoKeyAccounts() runs; only the report flag is
        // carried out of it.
        std::scoped_lock lock(m_mutex);
        clearKeyAccounts();
        const QStringList parts = list.split(QLatin1Char(','), Qt::KeepEmptyParts);
        for (const QString& part : parts) {
            bool ok = false;
            const int number = part.toInt(&ok, 10);
            if (!ok || number == 0)
                continue;
            ++accepted;
            addKeyAccount(number, PremiumPhotos, accepted, false);
        }
        if (accepted == 0) {
            qWarning().noquote() << QStringLiteral("ETKeyAccountManager::setKeyAccountsFromOption(%1) names no key "
                                                   "account: the key-account list is empty")
                                        .arg(list);
            // Nothing can be priced or ordered now, whatever the master key
            // account of the file says: the user is told, once.
            report = !m_reportedNoKeyAccounts;
            m_reportedNoKeyAccounts = true;
        }
    }
    if (report)
        tellNoKeyAccounts();
    return accepted;
}

// Takes no lock itself: the caller must hold it, and for as long as it uses the record, since
// clearing the list deletes it.
ETKeyAccountData* ETKeyAccountManager::findRecord(int number) const
{
    for (ETKeyAccountData* record : m_keyAccounts) {
        if (record->number() == number)
            return record;
    }
    return nullptr;
}

// Returns a copy in list order, without zeros; a number used for two product lines appears twice.
QList<int> ETKeyAccountManager::keyAccountNumbers() const
{
    std::scoped_lock lock(m_mutex);
    QList<int> numbers;
    for (const ETKeyAccountData* record : m_keyAccounts) {
        if (record->number() != 0)
            numbers << record->number();
    }
    return numbers;
}

QList<int> ETKeyAccountManager::keyAccountNumbersInCart() const
{
    QList<int> inCart;
    // Works on the copied numbers, so the manager's lock is not held while the order group is
    // asked.
    const QList<int> numbers = keyAccountNumbers();
    for (int number : numbers) {
        if (ETOrderGroup::instance()->hasItems(number))
            inCart << number;
    }
    return inCart;
}

// Whichever number turns up first in the list decides. With 10, 20, 30, the pair (10, 30) is true
// and (30, 10) false; a number that is not listed comes after a listed one, and two unlisted ones
// give false.
bool ETKeyAccountManager::isBefore(int a, int b) const
{
    if (a == b)
        return false;
    std::scoped_lock lock(m_mutex);
    for (const ETKeyAccountData* record : m_keyAccounts) {
        if (record->number() == a)
            return true;
        if (record->number() == b)
            return false;
    }
    return false;
}

// Reads the file's value without locking; masterKeyAccount() calls it under the lock.
int ETKeyAccountManager::fileMasterKeyAccount() const
{
    return getText(QStringLiteral("masterkeyaccount"), QStringLiteral("0")).toInt(nullptr, 10);
}

// Tries three sources in turn: the number set by setMasterKeyAccount(), the file's number, then
// the first record whose number is not 0. With 0 set, 0 in the file and records 0 and 7, the
// answer is 7.
int ETKeyAccountManager::masterKeyAccount() const
{
    bool report = false;
    {
        std::scoped_lock lock(m_mutex);
        if (m_masterNumber >= 1)
            return m_masterNumber;
        const int fromFile = fileMasterKeyAccount();
        if (fromFile != 0)
            return fromFile;
        if (!m_keyAccounts.isEmpty()) {
            for (const ETKeyAccountData* record : m_keyAccounts) {
                if (record->number() != 0)
                    return record->number();
            }
            // A list holding only zeros answers 0 quietly; the message is kept for an empty list.
            return 0;
        }
        // Without any key account nothing can be priced or ordered; say so
        // once and answer 0 instead of ending the program.
        if (!m_reportedNoKeyAccounts) {
            m_reportedNoKeyAccounts = true;
            report = true;
        }
    }
    if (report)
        tellNoKeyAccounts();
    return 0;
}

void ETKeyAccountManager::setNoKeyAccountsHandler(NoKeyAccountsHandler handler)
{
    ETInstalledFunction<ETKeyAccountManager, ETKeyAccountManager::NoKeyAccountsHandler>::install(std::move(handler));
}

void ETKeyAccountManager::setMasterKeyAccount(int number)
{
    std::scoped_lock lock(m_mutex);
    // A number below 1 hands the decision back to the file and the list in masterKeyAccount().
    m_masterNumber = number;
}

// Gives just the number that was set, with no fallback and no message, so a caller can tell
// whether one was set at all.
int ETKeyAccountManager::knownMasterKeyAccount() const
{
    std::scoped_lock lock(m_mutex);
    return m_masterNumber;
}

// Compares the type for equality, not as a bit mask, and answers 0 when no record has it.
int ETKeyAccountManager::keyAccountForProductType(int productType) const
{
    std::scoped_lock lock(m_mutex);
    for (const ETKeyAccountData* record : m_keyAccounts) {
        if (record->productType() == productType)
            return record->number();
    }
    return 0;
}

int ETKeyAccountManager::productType(int number) const
{
    std::scoped_lock lock(m_mutex);
    const ETKeyAccountData* record = findRecord(number);
    return record ? record->productType() : 0;
}

int ETKeyAccountManager::group(int number) const
{
    std::scoped_lock lock(m_mutex);
    const ETKeyAccountData* record = findRecord(number);
    // An unknown number gives -1 here, while productType() answers 0 for it.
    return record ? record->group() : -1;
}

QString ETKeyAccountManager::productTypeText(int number) const
{
    int flag = 0;
    {
        std::scoped_lock lock(m_mutex);
        const ETKeyAccountData* record = findRecord(number);
        if (!record)
            return QString();
        // The flag is copied out so that the heading can be fetched without holding the lock.
        flag = record->productType();
    }
    return ETHumanReadable::instance()->productGroupHeading(flag);
}

bool ETKeyAccountManager::hasPremiumAndBudgetPrints() const
{
    // A record whose number is 0 does not count as present.
    return keyAccountForProductType(PremiumPhotos) > 0 && keyAccountForProductType(StandardPhotos) > 0;
}

// Renumbers the first record of the product type and keeps its products; without such a record
// nothing happens.
void ETKeyAccountManager::setNumberForProductType(int productType, int number, bool resetTimestamp)
{
    std::scoped_lock lock(m_mutex);
    for (ETKeyAccountData* record : m_keyAccounts) {
        if (record->productType() == productType) {
            record->setNumber(number);
            // The null time puts the record back to the state it had before a price-list time was
            // set.
            if (resetTimestamp)
                record->setPriceListTimestamp(QDateTime());
            return;
        }
    }
}

QDateTime ETKeyAccountManager::priceListTimestamp(int number) const
{
    std::scoped_lock lock(m_mutex);
    const ETKeyAccountData* record = findRecord(number);
    return record ? record->priceListTimestamp() : QDateTime();
}

// Updates each record with this number, unlike the lookups that stop at the first, so duplicates
// keep the same time.
void ETKeyAccountManager::setPriceListTimestamp(int number, const QDateTime& timestamp)
{
    std::scoped_lock lock(m_mutex);
    for (ETKeyAccountData* record : m_keyAccounts) {
        if (record->number() == number)
            record->setPriceListTimestamp(timestamp);
    }
}

// The record takes the product only when the answer is true; on false it stays with the caller.
// setProduct() works the same way.
bool ETKeyAccountManager::setKeyAccountProduct(int number, ETProductAbstract* product)
{
    std::scoped_lock lock(m_mutex);
    ETKeyAccountData* record = findRecord(number);
    if (!record)
        return false;
    record->setKeyAccountProduct(product);
    return true;
}

// The record keeps ownership; the pointer holds until the product is replaced or the list is
// cleared.
ETProductAbstract* ETKeyAccountManager::keyAccountProduct(int number) const
{
    std::scoped_lock lock(m_mutex);
    const ETKeyAccountData* record = findRecord(number);
    return record ? record->keyAccountProduct() : nullptr;
}

int ETKeyAccountManager::keyAccountProductID(int number) const
{
    // Held across both steps, so the product cannot be replaced between finding it and reading its
    // id.
    std::scoped_lock lock(m_mutex);
    const ETProductAbstract* product = keyAccountProduct(number);
    return product ? product->id() : 0;
}

int ETKeyAccountManager::keyAccountProductPrice(int number, const ETAPMPriceKey& key, int level, int quantity,
                                                int total, ETAPMBill* bill,
                                                const QMap<ETProductAbstract*, int>* counts) const
{
    std::scoped_lock lock(m_mutex);
    const ETProductAbstract* product = keyAccountProduct(number);
    // Missing products answer -1 here, but 0 in productPrice(), so callers must not test both the
    // same way.
    if (!product)
        return -1;
    // The caller's key is constant, so the level is changed in a copy.
    ETAPMPriceKey levelKey(key);
    levelKey.setLevel(level);
    return product->price(levelKey, quantity, total, bill, counts);
}

ETProductAbstract* ETKeyAccountManager::keyAccountProductForProductType(int productType) const
{
    std::scoped_lock lock(m_mutex);
    // Without a record of this type the lookup goes on with number 0, which gives null unless a
    // record numbered 0 holds a product.
    return keyAccountProduct(keyAccountForProductType(productType));
}

bool ETKeyAccountManager::setProduct(int number, int id, ETProductAbstract* product)
{
    std::scoped_lock lock(m_mutex);
    ETKeyAccountData* record = findRecord(number);
    if (!record)
        return false;
    record->setProduct(id, product);
    return true;
}

ETProductAbstract* ETKeyAccountManager::product(int number, int id) const
{
    std::scoped_lock lock(m_mutex);
    const ETKeyAccountData* record = findRecord(number);
    return record ? record->product(id) : nullptr;
}

int ETKeyAccountManager::productID(int number, int id) const
{
    std::scoped_lock lock(m_mutex);
    const ETProductAbstract* found = product(number, id);
    return found ? found->id() : 0;
}

int ETKeyAccountManager::productPrice(int number, int id) const
{
    std::scoped_lock lock(m_mutex);
    const ETProductAbstract* found = product(number, id);
    if (!found)
        return 0;
    // Prices a single piece (quantity 1, total 1) with the order group's current key, without a
    // bill or counts.
    return found->price(ETOrderGroup::instance()->priceKey(), 1, 1, nullptr, nullptr);
}

ETAPMPriceRows ETKeyAccountManager::priceKeySets(int number, const ETAPMPriceKey& key) const
{
    // The catalogue is asked without holding the manager's lock: reading a
    // price list asks the manager in turn.
    ETAPMPriceRows rows;
    const QList<ETProductAbstract*> products = ETProductRegistry::instance()->allProducts();
    for (const ETProductAbstract* product : products) {
        // Keeps products of this key account with at least one of the three lowest flag bits set:
        // flags 10 has bit 2 and stays, flags 8 has none and is skipped.
        if (product->keyAccount() != number || (product->flags() & 7) == 0)
            continue;
        const ETAPMPriceRows productRows = product->priceRows(key);
        rows.insert(productRows.begin(), productRows.end());
    }
    return rows;
}
