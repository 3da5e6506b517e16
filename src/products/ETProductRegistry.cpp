/*
 * Holds the catalogue built from one price list per key account and answers lookups by id, name,
 * code, type or page count. readPriceListsAhead() can parse the lists and make products on a
 * worker thread; loadAllProducts() takes that work over for unchanged files and reads the others
 * itself. Both ways end in readPriceListDocument(), which walks the sections in a fixed order and
 * adds or refreshes products. Later file changes arrive through checkWatchedFiles(). Known
 * products are refreshed in place, so pointers handed out survive a reload. m_mutex guards the
 * product lists and the defaults.
 */
#include "ETProductRegistry.h"

#include "ETApplicationConfig.h"
#include "ETFileSystemWatcher.h"
#include "ETImage.h"
#include "ETKeyAccountManager.h"
#include "ETOrderingDetails.h"
#include "ETPlatformIndependent.h"
#include "ETProduct.h"
#include "ETProductAbstract.h"
#include "ETProductCalendar.h"
#include "ETProductContent.h"
#include "ETProductFactory.h"
#include "ETProductFotoBook.h"
#include "ETProductGame.h"
#include "ETProductImageDVD.h"
#include "ETTemplateLookup.h"
#include "ETXMLFileReaders.h"
#include "ETLogInfo.h"

#include <QDateTime>
#include <QDebug>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The leading decimal digits of a name (empty when it begins otherwise).
QString etRegistryLeadingDigits(const QString& name)
{
    // "10x15" stops at the "x" and gives "10"; "Poster 30" gives an empty string.
    qsizetype end = 0;
    while (end < name.size() && name.at(end).isDigit())
        ++end;
    return name.left(end);
}

// Compares two digit runs by value, however long they are: -1, 0 or 1.
int etRegistryCompareNumbers(const QString& a, const QString& b)
{
    // Strips leading zeros but keeps the last digit, so "007" becomes "7" and "000" becomes "0"
    // rather than an empty run.
    auto significant = [](const QString& digits) {
        qsizetype start = 0;
        while (start < digits.size() - 1 && digits.at(start).digitValue() == 0)
            ++start;
        return digits.mid(start);
    };
    const QString x = significant(a);
    const QString y = significant(b);
    // Without leading zeros the longer run is the larger number, so "9" comes before "10" and
    // nothing is converted to an integer that could overflow.
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    for (qsizetype i = 0; i < x.size(); ++i) {
        const int dx = x.at(i).digitValue();
        const int dy = y.at(i).digitValue();
        if (dx != dy)
            return dx < dy ? -1 : 1;
    }
    return 0;
}

// One common bit is enough. The mask 1023 covers the ten lowest bits and serves as "any kind" in
// the lookups below; a product type of 0 matches no mask at all.
bool etRegistrySharesBit(int productType, int mask)
{
    return (productType & mask) != 0;
}

// A price list's sections in the order they are read, and how each is read.
struct ETRegistrySection
{
    QLatin1StringView name;
    ETProductRegistry::SectionMode mode;
};

// Products made ahead are matched to their elements by position alone, so etRegistryMakeProducts()
// and readPriceListDocument() must both walk this one table in the same order.
constexpr ETRegistrySection etRegistrySections[] = {
    {QLatin1StringView("articles"), ETProductRegistry::ArticleMode},
    {QLatin1StringView("add_ons"), ETProductRegistry::ArticleMode},
    {QLatin1StringView("transfers"), ETProductRegistry::TransferMode},
    {QLatin1StringView("additional_fees"), ETProductRegistry::FeeMode},
};

// One price list read ahead: the file as it was when reading began, its
// document (null unless the file was read whole and well-formed) and the
// products made from it.
struct ETRegistryPriceListAhead
{
    int keyAccount = 0;
    QString path;
    QDateTime modified;
    qint64 size = -1;
    QDomDocument document;
    std::unique_ptr<ETRegistryProductsMade> products;
};

using ETRegistryPriceListsAhead = std::vector<ETRegistryPriceListAhead>;

std::future<ETRegistryPriceListsAhead>& etRegistryPriceListsAhead()
{
    // Holds the worker's result between readPriceListsAhead() and the loading that collects it;
    // the future is invalid before the first and after the second.
    static std::future<ETRegistryPriceListsAhead> ahead;
    return ahead;
}

std::function<void(const QString& path)>& etRegistryReadAheadHook()
{
    static std::function<void(const QString& path)> hook;
    return hook;
}

// The list's file parsed as readXmlFile parses it (its bytes as UTF-8,
// within the limits), but without a word: whatever goes wrong leaves the
// document null and the GUI thread reads the file again, which reports it
// as always. The file is opened without waiting (a FIFO put in its place
// would hold this thread, and the start with it) and judged by what was
// opened: only a regular file is read, and its time and size are those of
// the file read.
void etRegistryReadQuietly(ETRegistryPriceListAhead& list)
{
    const int descriptor = ::open(QFile::encodeName(list.path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return;
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kXmlMaximumFileSize)
        return;
    // Cut to whole milliseconds, the precision of QDateTime, because loadAllProducts() compares
    // this value with QFileInfo::lastModified() for equality.
    list.modified = QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000);
    list.size = info.st_size;
    // What the file holds now, up to a byte more than it said: one that
    // changes while it is read is read again by the GUI thread.
    const QByteArray bytes = file.read(list.size + 1);
    QDomDocument document;
    // A file that grew yields size + 1 bytes and one that shrank yields fewer, so both fail the
    // size test and leave the document null.
    if (bytes.size() == list.size && setXmlContentWithinLimits(document, QString::fromUtf8(bytes)))
        list.document = document;
}

} // namespace

// The products of one price list, made from every element of its sections in
// reading order (null where the factory makes none); the registry takes
// them one by one as it reads the same elements, and whatever it does not
// take (an article another key account owns) goes with this.
struct ETRegistryProductsMade
{
    std::vector<std::unique_ptr<ETProductAbstract>> products;
    std::size_t next = 0;

    // The product made from the next element.
    ETProductAbstract* take()
    {
        // Past the end the answer is null, the same as for an element the factory makes nothing
        // of.
        if (next >= products.size())
            return nullptr;
        // Ownership passes to the caller; the emptied entry stays in the vector so that the
        // positions of the others hold.
        return products[next++].release();
    }
    // The next element's product is not wanted.
    void skip() { ++next; }
};

namespace {

// Makes the products of the price list's elements as the registry reads
// them. The products read nothing but their elements (and the key-account
// list, which is guarded), so they may be made on any thread.
std::unique_ptr<ETRegistryProductsMade> etRegistryMakeProducts(int keyAccount, const QDomElement& root)
{
    auto made = std::make_unique<ETRegistryProductsMade>();
    const ETProductFactory* factory = ETProductFactory::instance();
    // A section that is absent gives a null element and adds nothing. An element without a product
    // still adds a null entry, which keeps the count in step with the elements.
    for (const ETRegistrySection& section : etRegistrySections) {
        for (QDomElement element = root.firstChildElement(section.name).firstChildElement(); !element.isNull();
             element = element.nextSiblingElement())
            made->products.emplace_back(factory->create(keyAccount, element));
    }
    return made;
}

} // namespace

ETProductRegistry* ETProductRegistry::instance()
{
    // Created at the first call and not deleted. Nothing that the constructor runs may call
    // instance() again, as re-entering the initialisation of a local static is undefined.
    static ETProductRegistry* const registry = new ETProductRegistry();
    return registry;
}

ETProductRegistry::ETProductRegistry()
{
    // The catalogue must be filled before the two defaults are looked up in it by id; an id that
    // no price list holds leaves its default null.
    loadAllProducts();
    m_defaultImageProduct = productById(ETApplicationConfig::instance()->defaultImageSize());
    m_defaultPremiumImageProduct = productById(ETApplicationConfig::instance()->defaultImageSizePremium());
    m_defaultImageAmount = 1;
    // Connected last, so a file change is handled only once the first loading is complete.
    connect(ETFileSystemWatcher::instance(), &ETFileSystemWatcher::filesChanged, this,
            &ETProductRegistry::checkWatchedFiles);
}

QString ETProductRegistry::priceListFileName(int keyAccount)
{
    return QStringLiteral("pricelist%1.xml").arg(keyAccount);
}

void ETProductRegistry::readPriceListsAhead()
{
    ETRegistryPriceListsAhead lists;
    const QList<int> keyAccounts = ETKeyAccountManager::instance()->keyAccountNumbers();
    // Account numbers and paths are settled here, on the calling thread; the worker gets finished
    // entries and needs neither the account list nor the path lookup for them.
    for (int keyAccount : keyAccounts) {
        ETRegistryPriceListAhead list;
        list.keyAccount = keyAccount;
        list.path = ETPlatformIndependent::instance()->resourcePath(priceListFileName(keyAccount), false);
        lists.push_back(std::move(list));
    }
    // launch::async forces a thread of its own instead of a deferred call. The hook is copied in,
    // so replacing it later does not touch a running reading. Assigning over an unfinished earlier
    // future waits for that reading to end.
    etRegistryPriceListsAhead() = std::async(std::launch::async, [lists = std::move(lists),
                                                                  hook = etRegistryReadAheadHook()]() mutable {
        for (ETRegistryPriceListAhead& list : lists) {
            if (hook)
                hook(list.path);
            etRegistryReadQuietly(list);
            // Products are made only for a list that parsed; for the others the later loading
            // falls back to reading the file.
            if (!list.document.isNull())
                list.products = etRegistryMakeProducts(list.keyAccount, list.document.documentElement());
        }
        // The captured vector is not a local variable, so it has to be moved out explicitly; its
        // unique_ptr members rule out a copy.
        return std::move(lists);
    });
}

void ETProductRegistry::setReadAheadHook(std::function<void(const QString& path)> hook)
{
    // Takes effect for the next readPriceListsAhead(). The hook runs on the worker thread, once
    // before each file.
    etRegistryReadAheadHook() = std::move(hook);
}

bool ETProductRegistry::hasPriceListsReadAhead()
{
    const std::future<ETRegistryPriceListsAhead>& ahead = etRegistryPriceListsAhead();
    // valid() has to come first, as waiting on an invalid future is undefined. The zero wait only
    // polls, and the answer is false again once loadAllProducts() has collected the lists.
    return ahead.valid() && ahead.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void ETProductRegistry::loadAllProducts()
{
    // The lists read ahead, once: a later loading reads the files.
    ETRegistryPriceListsAhead ahead;
    // get() waits for a worker that is still reading and leaves the future invalid, which is what
    // limits the takeover to one loading.
    if (etRegistryPriceListsAhead().valid())
        ahead = etRegistryPriceListsAhead().get();
    const QList<int> keyAccounts = ETKeyAccountManager::instance()->keyAccountNumbers();
    for (int keyAccount : keyAccounts) {
        logInfo(QStringLiteral("ETProductRegistry::loadAllProducts() ka = %1").arg(keyAccount));
        QDomElement root;
        // Points into ahead, which outlives the loop. Products that were not taken are freed
        // together with ahead when the loading returns.
        ETRegistryProductsMade* made = nullptr;
        const auto list = std::find_if(ahead.cbegin(), ahead.cend(), [keyAccount](const auto& read) {
            return read.keyAccount == keyAccount && !read.document.isNull();
        });
        if (list != ahead.cend()) {
            // Taken over only while it is the same file, unchanged since.
            const QString path = ETPlatformIndependent::instance()->resourcePath(priceListFileName(keyAccount), false);
            const QFileInfo file(path);
            // The path is compared too, because the lookup may meanwhile resolve to another file.
            // If path, time or size differs, root stays null and the file is read anew.
            if (path == list->path && file.lastModified() == list->modified && file.size() == list->size) {
                root = list->document.documentElement();
                made = list->products.get();
            }
        }
        if (root.isNull())
            readPriceListDocument(keyAccount, readPriceList(keyAccount), nullptr);
        else
            readPriceListDocument(keyAccount, root, made);
    }
}

QDomElement ETProductRegistry::readPriceList(int keyAccount) const
{
    const QString path = ETPlatformIndependent::instance()->resourcePath(priceListFileName(keyAccount), false);
    return readXmlFile(QFileInfo(path));
}

void ETProductRegistry::readPriceListDocument(int keyAccount, const QDomElement& root)
{
    readPriceListDocument(keyAccount, root, nullptr);
}

void ETProductRegistry::readPriceListDocument(int keyAccount, const QDomElement& root, ETRegistryProductsMade* made)
{
    const QDateTime timestamp =
        QDateTime::fromString(root.attribute(QStringLiteral("timestamp")), Qt::ISODate);
    // A missing or unreadable timestamp leaves the one recorded earlier in place.
    if (timestamp.isValid())
        ETKeyAccountManager::instance()->setPriceListTimestamp(keyAccount, timestamp);
    // A null root or an absent section gives a null element here, and readArticles() then does
    // nothing, so a list that could not be read leaves the known products as they are.
    for (const ETRegistrySection& section : etRegistrySections)
        readArticles(keyAccount, root.firstChildElement(section.name), section.mode, made);
    // Sent after the last section, so that listeners find the whole list; it is also sent when the
    // root was null and nothing changed.
    emit priceListUpdated(keyAccount);
}

void ETProductRegistry::readArticles(int keyAccount, const QDomElement& section, SectionMode mode,
                                     ETRegistryProductsMade* made)
{
    ETKeyAccountManager* keyAccounts = ETKeyAccountManager::instance();
    const ETProductFactory* factory = ETProductFactory::instance();
    // The element's product, made ahead or now.
    const auto product = [&](const QDomElement& element) {
        // With products made ahead, each element must lead to exactly one take() or skip(). One
        // call too few or too many would pair all later elements with the wrong products.
        return made ? made->take() : factory->create(keyAccount, element);
    };
    for (QDomElement element = section.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        switch (mode) {
        case ArticleMode: {
            const int id = element.attribute(QStringLiteral("id")).toInt(nullptr, 10);
            ETProductAbstract* existing = productById(id);
            if (existing) {
                // The article is known already: the product made ahead is stepped over and stays
                // with its owner, while the existing object is kept so that pointers to it remain
                // valid.
                if (made)
                    made->skip();
                // The key account listed first owns a shared article.
                if (keyAccounts->isBefore(existing->keyAccount(), keyAccount))
                    break;
                // Reached unless the present owner is listed before this key account. The article
                // then takes its data from this element and changes owner, so the result follows
                // the account order even when a single list is reloaded.
                factory->reload(existing, element);
                existing->setKeyAccount(keyAccount);
            } else {
                newProduct(product(element));
            }
            break;
        }
        case TransferMode: {
            ETProductAbstract* transfer = product(element);
            // A true answer means the key-account manager has kept the product; on false it still
            // belongs to this method and is deleted.
            if (!keyAccounts->setKeyAccountProduct(keyAccount, transfer))
                delete transfer;
            break;
        }
        case FeeMode: {
            // Fees are filed by key account and payment method and, like the transfers, do not
            // enter m_products.
            const int payMethod = element.attribute(QStringLiteral("pay_method_id")).toInt(nullptr, 10);
            ETProductAbstract* fee = product(element);
            if (!keyAccounts->setProduct(keyAccount, payMethod, fee))
                delete fee;
            break;
        }
        }
    }
}

void ETProductRegistry::newProduct(ETProductAbstract* product)
{
    if (!product) {
        qWarning("ETProductRegistry::newProduct NULL Product cannot be inserted to productlist");
        return;
    }
    // One lock covers all three lists, so no reader sees a product without its entry among the
    // photo books or the names.
    std::scoped_lock lock(m_mutex);
    // The list keeps reading order, which decides every lookup that returns the first or the last
    // match.
    m_products.append(product);
    if (auto* book = dynamic_cast<ETProductFotoBook*>(product))
        m_fotoBooks.append(book);
    m_names.append(product->name());
}

void ETProductRegistry::reloadPriceList(int keyAccount)
{
    // Goes to the file itself, since lists read ahead serve a full loading only.
    readPriceListDocument(keyAccount, readPriceList(keyAccount));
}

void ETProductRegistry::checkWatchedFiles(const QStringList& paths)
{
    ETKeyAccountManager* keyAccounts = ETKeyAccountManager::instance();
    const QList<int> numbers = keyAccounts->keyAccountNumbers();
    const QString orderingDetails = QStringLiteral("orderingdetails%1.xml").arg(keyAccounts->masterKeyAccount());
    for (const QString& path : paths) {
        // The ".xml" straight after the number keeps accounts apart: "pricelist11.xml" does not
        // contain "pricelist1.xml". One path may still stand for a price list and be tested for
        // the ordering details as well.
        for (int keyAccount : numbers) {
            if (path.contains(priceListFileName(keyAccount)))
                reloadPriceList(keyAccount);
        }
        if (path.contains(orderingDetails))
            ETOrderingDetails::instance()->load();
    }
}

// Single products -----------------------------------------------------------

ETProductAbstract* ETProductRegistry::productById(int id) const
{
    // The lock covers the search only; the caller uses the returned pointer without it.
    std::scoped_lock lock(m_mutex);
    for (ETProductAbstract* product : m_products) {
        if (product->id() == id)
            return product;
    }
    return nullptr;
}

ETProductAbstract* ETProductRegistry::productByName(const QString& name, int mask) const
{
    std::scoped_lock lock(m_mutex);
    for (ETProductAbstract* product : m_products) {
        // A name may occur in several product groups, so the mask decides which one is meant;
        // among equals the first one read wins.
        if (product->name() == name && etRegistrySharesBit(product->keyAccountProductType(), mask))
            return product;
    }
    return nullptr;
}

ETProductAbstract* ETProductRegistry::productByTypeCode(const QString& code, int mask) const
{
    // An empty code would match any product whose TYPE value is empty, so it finds nothing
    // instead.
    if (code.isEmpty())
        return nullptr;
    std::scoped_lock lock(m_mutex);
    for (ETProductAbstract* product : m_products) {
        if (product->orderTxtValue(QStringLiteral("TYPE")) == code
            && etRegistrySharesBit(product->keyAccountProductType(), mask))
            return product;
    }
    return nullptr;
}

QList<ETProductAbstract*> ETProductRegistry::productsByTypeCode(const QString& code) const
{
    QList<ETProductAbstract*> found;
    if (code.isEmpty())
        return found;
    std::scoped_lock lock(m_mutex);
    for (ETProductAbstract* product : m_products) {
        if (product->orderTxtValue(QStringLiteral("TYPE")) == code)
            found.append(product);
    }
    return found;
}

ETProductAbstract* ETProductRegistry::productByOrderTxtHead(const QString& head, int mask) const
{
    if (head.isEmpty())
        return nullptr;
    std::scoped_lock lock(m_mutex);
    for (ETProductAbstract* product : m_products) {
        if (product->orderTxtHead() == head && etRegistrySharesBit(product->keyAccountProductType(), mask))
            return product;
    }
    return nullptr;
}

ETProductAbstract* ETProductRegistry::productByCode(const QString& code) const
{
    // A type code takes precedence over a name: text that is one product's code and another's name
    // gives the first of these.
    if (ETProductAbstract* product = productByTypeCode(code, 1023))
        return product;
    return productByName(code, 1023);
}

bool ETProductRegistry::hasProduct(const QString& code) const
{
    return productByCode(code) != nullptr;
}

ETProductAbstract* ETProductRegistry::productByOrderTxt(const QString& text) const
{
    std::scoped_lock lock(m_mutex);
    for (ETProductAbstract* product : m_products) {
        if (product->orderTxtJoined() == text)
            return product;
    }
    return nullptr;
}

ETProductAbstract* ETProductRegistry::productForTypeName(const ETProductType& type) const
{
    std::scoped_lock lock(m_mutex);
    ETProductAbstract* found = nullptr;
    for (ETProductAbstract* product : m_products) {
        // The loop runs to the end, so of several matches the last one read wins, unlike in
        // productByTypeCode(). Only ETProduct objects count.
        if (dynamic_cast<ETProduct*>(product) && product->orderTxtValue(QStringLiteral("TYPE")) == type.name())
            found = product;
    }
    return found;
}

ETProductAbstract* ETProductRegistry::firstProduct() const
{
    QString first;
    {
        std::scoped_lock lock(m_mutex);
        if (m_names.isEmpty())
            return nullptr;
        // The name is copied and the lock given up with this block, because productByName() locks
        // m_mutex itself.
        first = m_names.first();
    }
    return productByName(first, 1023);
}

ETProductFotoBook* ETProductRegistry::fotoBookProduct(const ETProductType& type, int pages) const
{
    std::scoped_lock lock(m_mutex);
    ETProductFotoBook* best = nullptr;
    for (ETProductAbstract* product : m_products) {
        auto* book = dynamic_cast<ETProductFotoBook*>(product);
        if (!book || !book->hasType(type))
            continue;
        const int count = book->pageCount();
        // Picks the smallest book that still holds the pages. With books of 26, 50 and 74 pages a
        // request for 30 passes over 26, takes 50 and does not replace it by 74; a request for 80
        // gives null.
        if (count >= pages && (!best || count < best->pageCount()))
            best = book;
    }
    return best;
}

ETProductFotoBook* ETProductRegistry::fotoBookProduct(const ETProductType& type) const
{
    // Without a book of the type the minimum comes out as -1, and the search then finds no book
    // either and returns null.
    return fotoBookProduct(type, minFotoBookPages(type));
}

ETProductCalendar* ETProductRegistry::calendarProduct(const ETProductType& type) const
{
    std::scoped_lock lock(m_mutex);
    ETProductCalendar* found = nullptr;
    for (ETProductAbstract* product : m_products) {
        auto* calendar = dynamic_cast<ETProductCalendar*>(product);
        // As in productForTypeName(), the last matching calendar wins.
        if (calendar && calendar->type() == type)
            found = calendar;
    }
    return found;
}

ETProductAbstract* ETProductRegistry::imageDVDProduct() const
{
    std::scoped_lock lock(m_mutex);
    for (ETProductAbstract* product : m_products) {
        if (dynamic_cast<ETProductImageDVD*>(product))
            return product;
    }
    return nullptr;
}

ETProductAbstract* ETProductRegistry::gameProduct() const
{
    std::scoped_lock lock(m_mutex);
    for (ETProductAbstract* product : m_products) {
        if (dynamic_cast<ETProductGame*>(product))
            return product;
    }
    return nullptr;
}

ETProductContent* ETProductRegistry::contentProduct(const ETProductType& type, const QString& productClass,
                                                    bool pattern) const
{
    std::scoped_lock lock(m_mutex);
    for (ETProductAbstract* product : m_products) {
        auto* content = dynamic_cast<ETProductContent*>(product);
        if (content && content->matches(type, productClass, pattern))
            return content;
    }
    return nullptr;
}

ETProductContent* ETProductRegistry::designContentProduct(const ETProductType& type,
                                                          const QString& productClass) const
{
    std::scoped_lock lock(m_mutex);
    for (ETProductAbstract* product : m_products) {
        auto* content = dynamic_cast<ETProductContent*>(product);
        // Narrower than contentProduct(): the match must also be a design product, and the pattern
        // argument is fixed to false.
        if (content && content->isDesignProduct() && content->matches(type, productClass, false))
            return content;
    }
    return nullptr;
}

ETProductAbstract* ETProductRegistry::equivalentProduct(ETProductAbstract* product, int mask) const
{
    if (!product)
        return nullptr;
    // An equal order text head settles it at once; sizes are compared only when no product in the
    // mask shares the head.
    if (ETProductAbstract* sameHead = productByOrderTxtHead(product->orderTxtHead(), mask))
        return sameHead;
    const QSize size = product->pixelSize();
    // Widened before multiplying: 50000 by 50000 is 2500000000, more than a 32-bit int holds. Only
    // the area counts, so 1200 by 1800 equals 1800 by 1200.
    const qint64 area = qint64(size.width()) * size.height();
    // Also the limit of the search: a candidate whose area differs by this much or more is not
    // taken, and the result may be null.
    constexpr qint64 tooFar = 1000000000;
    ETProductAbstract* best = nullptr;
    qint64 bestDifference = tooFar;
    const QList<ETProductAbstract*> candidates = products(mask, 7);
    for (ETProductAbstract* candidate : candidates) {
        const QSize candidateSize = candidate->pixelSize();
        const qint64 difference = qAbs(qint64(candidateSize.width()) * candidateSize.height() - area);
        // For an area of 2160000, a candidate of 2340000 (180000 off) beats one of 1500000 (660000
        // off). On a tie the earlier one in name order stays, as products() returns them sorted.
        if (difference < bestDifference) {
            best = candidate;
            bestDifference = difference;
        }
    }
    return best;
}

QString ETProductRegistry::defaultProduct() const
{
    const int master = ETKeyAccountManager::instance()->masterKeyAccount();
    {
        std::scoped_lock lock(m_mutex);
        for (ETProductAbstract* product : m_products) {
            // The first product read that belongs to the master key account gives the name; with
            // none, the warning below is logged and the string is empty.
            if (product->keyAccount() == master)
                return product->name();
        }
    }
    qWarning().noquote()
        << QStringLiteral("ETProductRegistry::defaultProduct() Der aktive Keyaccount = %1 hat kein Produkt!").arg(master);
    return QString();
}

ETProductAbstract* ETProductRegistry::defaultProduct(const ETOrderableItem* item, int mask) const
{
    // Article 11 is looked up once, at the first call.
    static ETProductAbstract* const fallbackPictureProduct = productById(11);
    if (!item)
        return nullptr;
    // The casts and acceptsProduct() are used on a non-const pointer, so the constness is dropped
    // here.
    auto* orderable = const_cast<ETOrderableItem*>(item);
    // A picture asked for with bit 1 in the mask gets the preset product, or else article 11,
    // without being asked whether it accepts it. Everything else goes through the search below.
    if ((mask & 1) && qobject_cast<ETImage*>(orderable)) {
        if (ETProductAbstract* product = defaultImageProduct())
            return product;
        if (fallbackPictureProduct)
            return fallbackPictureProduct;
    }
    // Works on a copy of the list, so acceptsProduct() is called without m_mutex being held.
    const QList<ETProductAbstract*> catalogue = allProducts();
    for (ETProductAbstract* product : catalogue) {
        if (etRegistrySharesBit(product->keyAccountProductType(), mask) && orderable->acceptsProduct(product))
            return product;
    }
    qWarning().noquote() << QStringLiteral("ETProductRegistry::defaultProduct(%1, %2): kein passendes Produkt gefunden!!")
                                .arg(item->visibleDescription())
                                .arg(mask);
    return nullptr;
}

ETProductAbstract* ETProductRegistry::defaultProductForGroup(int mask) const
{
    {
        std::scoped_lock lock(m_mutex);
        // With both bits in the mask the premium default wins. A default that is null falls
        // through to the search by name order.
        if ((mask & 1) && m_defaultPremiumImageProduct)
            return m_defaultPremiumImageProduct;
        if ((mask & 128) && m_defaultImageProduct)
            return m_defaultImageProduct;
    }
    const QList<ETProductAbstract*> candidates = products(mask, 7);
    for (ETProductAbstract* product : candidates) {
        // products() lets design products through for any mask, so entries with this head are
        // passed over and the first other product in name order becomes the default.
        if (product->orderTxtHead() != QLatin1String("[DESIGN]"))
            return product;
    }
    return nullptr;
}

ETProductAbstract* ETProductRegistry::defaultImageProduct() const
{
    std::scoped_lock lock(m_mutex);
    return m_defaultImageProduct;
}

ETProductAbstract* ETProductRegistry::defaultPremiumImageProduct() const
{
    std::scoped_lock lock(m_mutex);
    return m_defaultPremiumImageProduct;
}

int ETProductRegistry::defaultImageAmount() const
{
    std::scoped_lock lock(m_mutex);
    return m_defaultImageAmount;
}

void ETProductRegistry::setDefaultImageProduct(ETProductAbstract* product)
{
    std::scoped_lock lock(m_mutex);
    m_defaultImageProduct = product;
}

void ETProductRegistry::setDefaultImageProduct(const QString& text)
{
    bool isNumber = false;
    // Text that is wholly a number is taken as an id and not tried as a name: "11" looks for
    // article 11, "10x15" for a product of that name.
    const int id = text.toInt(&isNumber, 10);
    std::scoped_lock lock(m_mutex);
    ETProductAbstract* found = nullptr;
    for (ETProductAbstract* product : m_products) {
        if (isNumber ? product->id() == id : product->name() == text)
            found = product;
    }
    // Text that matches nothing keeps the former default instead of clearing it.
    if (found)
        m_defaultImageProduct = found;
}

void ETProductRegistry::setDefaultImageAmount(int amount)
{
    std::scoped_lock lock(m_mutex);
    m_defaultImageAmount = amount;
}

// Lists and tests -------------------------------------------------------------

QList<ETProductAbstract*> ETProductRegistry::allProducts() const
{
    std::scoped_lock lock(m_mutex);
    // Qt's implicit sharing makes this copy cheap, and a caller iterating over it is not disturbed
    // by products added later.
    return m_products;
}

QList<ETProductAbstract*> ETProductRegistry::products(int productTypeMask, int flagMask) const
{
    QList<ETProductAbstract*> found;
    {
        std::scoped_lock lock(m_mutex);
        for (ETProductAbstract* product : m_products) {
            // One common flag bit is enough: the mask 7 accepts a product with any of the three
            // lowest flags, while a product without flags is left out.
            if ((product->flags() & flagMask) == 0)
                continue;
            // A design product passes whatever its type, but only after the flag test above.
            if (etRegistrySharesBit(product->keyAccountProductType(), productTypeMask) || product->isDesignProduct())
                found.append(product);
        }
    }
    // Sorted after the lock is released. The sort is stable, so products that compare equal keep
    // their reading order.
    std::stable_sort(found.begin(), found.end(), &ETProductRegistry::lessProductByName);
    return found;
}

QStringList ETProductRegistry::productNames(int productTypeMask, bool strict, int flagMask) const
{
    QStringList names;
    {
        std::scoped_lock lock(m_mutex);
        // Applies to the exact masks 1 and 32 only; 33 takes the ordinary branch. In this mode the
        // flags are not looked at, and types are compared as whole values rather than by bits.
        const bool photosAndPosters = !strict && (productTypeMask == 1 || productTypeMask == 32);
        for (ETProductAbstract* product : m_products) {
            const int productType = product->keyAccountProductType();
            if (photosAndPosters) {
                // Premium photos and posters are offered together.
                if (productType == 1 || productType == 32)
                    names.append(product->name());
            } else if ((product->flags() & flagMask) != 0 && etRegistrySharesBit(productType, productTypeMask)) {
                // Adds one entry per product, so a name that several products share appears
                // several times.
                names.append(product->name());
            }
        }
    }
    std::stable_sort(names.begin(), names.end(), &ETProductRegistry::lessByName);
    return names;
}

QList<ETProductFotoBook*> ETProductRegistry::fotoBookProducts() const
{
    std::scoped_lock lock(m_mutex);
    return m_fotoBooks;
}

QList<ETProductFotoBook*> ETProductRegistry::productsOfType(const ETProductType& type) const
{
    QList<ETProductFotoBook*> books;
    const QList<ETProductFotoBook*> all = fotoBookProducts();
    for (ETProductFotoBook* book : all) {
        if (book->hasType(type))
            books.append(book);
    }
    return books;
}

QList<ETProductType> ETProductRegistry::fotoBookTypes() const
{
    QList<ETProductType> types;
    const QList<ETProductFotoBook*> books = fotoBookProducts();
    for (const ETProductFotoBook* book : books) {
        // Each type is listed once, at the place of its first book in reading order.
        if (!types.contains(book->type()))
            types.append(book->type());
    }
    return types;
}

QStringList ETProductRegistry::fotoBookTypeNames() const
{
    return ETProductType::toStringList(fotoBookTypes());
}

int ETProductRegistry::minFotoBookPages(const ETProductType& type) const
{
    // Compared unsigned: no book leaves the all-ones value.
    quint32 smallest = std::numeric_limits<quint32>::max();
    const QList<ETProductFotoBook*> books = productsOfType(type);
    for (const ETProductFotoBook* book : books)
        smallest = std::min(smallest, quint32(book->pages()));
    // Without a book the start value 4294967295 turns into -1, which cannot be mistaken for a page
    // count.
    return int(smallest);
}

int ETProductRegistry::maxFotoBookPages(const ETProductType& type) const
{
    // Zero is the answer when the type has no book.
    quint32 largest = 0;
    const QList<ETProductFotoBook*> books = productsOfType(type);
    for (const ETProductFotoBook* book : books)
        largest = std::max(largest, quint32(book->pages()));
    return int(largest);
}

bool ETProductRegistry::hasFotoBookProduct(const QList<ETProductType>& types) const
{
    for (const ETProductType& type : types) {
        if (!productsOfType(type).isEmpty())
            return true;
    }
    return false;
}

int ETProductRegistry::commonMinPages(const QList<ETProductType>& types) const
{
    quint32 common = 0;
    for (const ETProductType& type : types) {
        // The common minimum is the largest of the single ones: for 26 and 50 it is 50. Types
        // without books are left out, because their -1 read as unsigned would exceed any page
        // count. If no type has a book the result is 0.
        if (!productsOfType(type).isEmpty())
            common = std::max(common, quint32(minFotoBookPages(type)));
    }
    return int(common);
}

int ETProductRegistry::commonMaxPages(const QList<ETProductType>& types) const
{
    quint32 common = std::numeric_limits<quint32>::max();
    for (const ETProductType& type : types) {
        // The mirror image: for maxima of 130 and 98 it is 98. Types without books would
        // contribute 0 and win, so they are skipped; if none has a book the result is -1. It may
        // lie below commonMinPages(), and then the types share no page count.
        if (!productsOfType(type).isEmpty())
            common = std::min(common, quint32(maxFotoBookPages(type)));
    }
    return int(common);
}

QList<ETProductContent*> ETProductRegistry::contentProductsOfClass(const ETProductType& type) const
{
    std::scoped_lock lock(m_mutex);
    QList<ETProductContent*> found;
    for (ETProductAbstract* product : m_products) {
        auto* content = dynamic_cast<ETProductContent*>(product);
        if (content && content->matches(type, QStringLiteral("WXG1"), false))
            found.append(content);
    }
    return found;
}

bool ETProductRegistry::hasPricedContentProduct(int productType, const ETAPMPriceKey& key) const
{
    std::scoped_lock lock(m_mutex);
    for (ETProductAbstract* product : m_products) {
        auto* content = dynamic_cast<ETProductContent*>(product);
        // The type is tested first, so a price is worked out only for products of that type, for a
        // quantity pair of 1 and 1; a price of 0 does not count as priced.
        if (content && content->hasKeyAccountProductType(productType)
            && content->price(key, 1, 1, nullptr, nullptr) > 0)
            return true;
    }
    return false;
}

bool ETProductRegistry::hasContentProduct(const ETProductType& type, const ETTemplate* layout) const
{
    if (!layout)
        return false;
    // An absent layout and an empty price class both answer false before the catalogue is
    // searched.
    const QString priceClass = ETTemplateLookup::instance()->priceClassName(layout);
    // Content products always name their class: no class, no product.
    return !priceClass.isEmpty() && contentProduct(type, priceClass, false) != nullptr;
}

bool ETProductRegistry::hasProductsOfType(int productType) const
{
    std::scoped_lock lock(m_mutex);
    for (ETProductAbstract* product : m_products) {
        // Compared as a whole value, not by bits as in the lookups with a mask: a product whose
        // type combines several bits does not match one of them.
        if (product->keyAccountProductType() == productType)
            return true;
    }
    return false;
}

bool ETProductRegistry::hasPrintFunProducts(int keyAccount) const
{
    std::scoped_lock lock(m_mutex);
    for (ETProductAbstract* product : m_products) {
        if (product->keyAccount() == keyAccount && product->isPrintFun())
            return true;
    }
    return false;
}

bool ETProductRegistry::hasProductsOutsidePrintFun(int keyAccount) const
{
    std::scoped_lock lock(m_mutex);
    for (ETProductAbstract* product : m_products) {
        // Not the opposite of hasPrintFunProducts(): an account with both sorts answers true to
        // both questions, and one without products answers false to both.
        if (product->keyAccount() == keyAccount && !product->isPrintFun())
            return true;
    }
    return false;
}

bool ETProductRegistry::sellsPhotoPrints(int keyAccount) const
{
    // Asks the key account's own product type, so the answer does not depend on which products
    // have been loaded.
    const int productType = ETKeyAccountManager::instance()->productType(keyAccount);
    return productType == 1 || productType == 32 || productType == 128;
}

// Name order ------------------------------------------------------------------

bool ETProductRegistry::lessByName(const QString& a, const QString& b)
{
    const QString numberA = etRegistryLeadingDigits(a);
    const QString numberB = etRegistryLeadingDigits(b);
    if (!numberA.isEmpty() && !numberB.isEmpty()) {
        // The numbers are compared by value, so "9x13" comes before "10x15", which a plain text
        // comparison would put the other way round.
        const int order = etRegistryCompareNumbers(numberA, numberB);
        if (order != 0)
            return order < 0;
        // With equal numbers only the length decides. "10x13" and "10x15" therefore count as equal
        // and stay in reading order under the stable sorts.
        return a.size() < b.size();
    }
    // Unless both names begin with digits, the shorter one comes first and the alphabet decides
    // only between equal lengths, ignoring case: "Poster" precedes "Kalender".
    if (a.size() != b.size())
        return a.size() < b.size();
    return a.toLower() < b.toLower();
}

bool ETProductRegistry::lessProductByName(const ETProductAbstract* a, const ETProductAbstract* b)
{
    // Gives product lists the same order as the name lists from productNames().
    return lessByName(a->name(), b->name());
}
