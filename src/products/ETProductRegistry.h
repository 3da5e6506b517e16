#pragma once

#include "ETAPMPriceKey.h"
#include "ETProductType.h"

#include <QDomElement>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

class ETProductAbstract;
class ETProductCalendar;
class ETProductContent;
class ETProductFotoBook;
class ETOrderableItem;
class ETTemplate;
struct ETRegistryProductsMade;

// The product catalogue of the running program: every orderable product of
// every key account of the edition, read from the key accounts' price lists
// "pricelist<number>.xml" in the order of the key-account list. The first
// call of instance() loads all lists; a list is read again when the file
// watcher reports it changed. The registry owns the products, which are
// never removed: an article that disappears from a reloaded list keeps its
// last data. An article listed by several key accounts belongs to the one
// listed first in the key-account list.
//
// Masks: product-type masks are sets of key-account product-type flags (1
// premium photos, 2 fun, 4 print-fun, 8 books, 32 posters, 128 standard
// photos, 256 canvas; 1023 every product); flag masks are tested against
// the product flags (7 for all but the DVD slideshow, which has 0).
//
// The catalogue is read on the GUI thread; queries may also come from the
// order thread, so the product list is guarded.
class ETProductRegistry : public QObject
{
    Q_OBJECT

public:
    // Mode of a price-list section.
    enum SectionMode { ArticleMode = 0, TransferMode = 1, FeeMode = 2 };

    // The catalogue; the first call loads every price list.
    static ETProductRegistry* instance();

    // "pricelist%1.xml" of the key account.
    static QString priceListFileName(int keyAccount);
    // Reads the price lists of every key account on a thread of its own
    // while the start goes on, and makes each list's products there. The
    // next loadAllProducts() takes over each list that is still the file it
    // was read from and was read whole, with its products; it reads the
    // others itself as before (and reports what is wrong with them then).
    static void readPriceListsAhead();
    // Tests only: whether lists read ahead wait to be taken over.
    static bool hasPriceListsReadAhead();
    // Tests only: called on the reading thread with each list's path just
    // before the list is opened (another program may change the file
    // then); set it while no lists are read ahead.
    static void setReadAheadHook(std::function<void(const QString& path)> hook);

    // Reads every key account's price list, in key-account order (or takes
    // it from readPriceListsAhead()).
    void loadAllProducts();
    // The root element of the key account's price list (the newer of the
    // writable and the shipped copy); null when it cannot be read.
    QDomElement readPriceList(int keyAccount) const;
    // Takes in one price list: time stamp, articles, add-ons, transfer and
    // fee articles; then emits priceListUpdated.
    void readPriceListDocument(int keyAccount, const QDomElement& root);
    // Appends the product; a null product is refused with a warning.
    void newProduct(ETProductAbstract* product);

    // Single products; each walks the catalogue in reading order.
    ETProductAbstract* productById(int id) const;
    ETProductAbstract* productByName(const QString& name, int mask) const;
    // By the order value "TYPE"; null for an empty code.
    ETProductAbstract* productByTypeCode(const QString& code, int mask) const;
    QList<ETProductAbstract*> productsByTypeCode(const QString& code) const;
    // By the order-text head; null for an empty head.
    ETProductAbstract* productByOrderTxtHead(const QString& head, int mask) const;
    // By "TYPE", else by name.
    ETProductAbstract* productByCode(const QString& code) const;
    bool hasProduct(const QString& code) const;
    // By the order-text lines joined with "-".
    ETProductAbstract* productByOrderTxt(const QString& text) const;
    // The last plain product (ETProduct) whose "TYPE" is the type's name.
    ETProductAbstract* productForTypeName(const ETProductType& type) const;
    ETProductAbstract* firstProduct() const;
    // The type's book with the smallest pageCount() that is at least pages
    // (the first of equal ones); null when none.
    ETProductFotoBook* fotoBookProduct(const ETProductType& type, int pages) const;
    // The type's book with the smallest page count.
    ETProductFotoBook* fotoBookProduct(const ETProductType& type) const;
    ETProductCalendar* calendarProduct(const ETProductType& type) const;
    ETProductAbstract* imageDVDProduct() const;
    ETProductAbstract* gameProduct() const;
    ETProductContent* contentProduct(const ETProductType& type, const QString& productClass, bool pattern) const;
    ETProductContent* designContentProduct(const ETProductType& type, const QString& productClass) const;
    // A product of the mask with the same order-text head, else the one
    // whose pixel area is nearest to the product's.
    ETProductAbstract* equivalentProduct(ETProductAbstract* product, int mask) const;
    // The name of the master key account's first product; empty (after a
    // warning) when it has none.
    QString defaultProduct() const;
    ETProductAbstract* defaultProductForGroup(int mask) const;
    // The default product of an item: for a picture and a mask with 1 the
    // default prints product, else article 11; otherwise the first product
    // of the mask that the item accepts; null (after a warning) when none.
    ETProductAbstract* defaultProduct(const ETOrderableItem* item, int mask) const;
    ETProductAbstract* defaultImageProduct() const;
    ETProductAbstract* defaultPremiumImageProduct() const;
    int defaultImageAmount() const;

    // Lists and tests.
    QList<ETProductAbstract*> allProducts() const;
    // Products of the flag mask that belong to the product-type mask or are
    // designs, sorted by lessProductByName.
    QList<ETProductAbstract*> products(int productTypeMask, int flagMask) const;
    QStringList productNames(int productTypeMask, bool strict, int flagMask) const;
    QList<ETProductFotoBook*> fotoBookProducts() const;
    QList<ETProductFotoBook*> productsOfType(const ETProductType& type) const;
    QList<ETProductType> fotoBookTypes() const;
    QStringList fotoBookTypeNames() const;
    // The smallest and largest base page count (pages()) of the type's
    // books, compared unsigned: -1 (all ones) and 0 when it has none.
    int minFotoBookPages(const ETProductType& type) const;
    int maxFotoBookPages(const ETProductType& type) const;
    bool hasFotoBookProduct(const QList<ETProductType>& types) const;
    int commonMinPages(const QList<ETProductType>& types) const;
    int commonMaxPages(const QList<ETProductType>& types) const;
    QList<ETProductContent*> contentProductsOfClass(const ETProductType& type) const;
    bool hasPricedContentProduct(int productType, const ETAPMPriceKey& key) const;
    // Whether a content product of the type prices the template's price
    // class (exact class name); false for a null template.
    bool hasContentProduct(const ETProductType& type, const ETTemplate* layout) const;
    bool hasProductsOfType(int productType) const;
    bool hasPrintFunProducts(int keyAccount) const;
    bool hasProductsOutsidePrintFun(int keyAccount) const;
    bool sellsPhotoPrints(int keyAccount) const;

    // Name order: names that begin with digits by their leading number (the
    // shorter name first on equal numbers); otherwise the shorter name
    // first, names of equal length without regard to case. Mixing names with
    // and without leading digits makes this no strict weak order: sort only
    // with std::stable_sort.
    static bool lessByName(const QString& a, const QString& b);
    static bool lessProductByName(const ETProductAbstract* a, const ETProductAbstract* b);

public slots:
    void setDefaultImageProduct(ETProductAbstract* product);
    // An integer text selects by article id, any other text by name; the
    // last match wins; no match leaves the default unchanged.
    void setDefaultImageProduct(const QString& text);
    void setDefaultImageAmount(int amount);
    // Reloads every key account whose price-list file name is part of a
    // changed path, and the ordering details when the master key account's
    // "orderingdetails%1.xml" is.
    void checkWatchedFiles(const QStringList& paths);

signals:
    void priceListUpdated(int keyaccount);

private:
    ETProductRegistry();

    // Takes in one price list; made, when given, holds the list's products
    // made ahead, one for each element of its sections in reading order.
    void readPriceListDocument(int keyAccount, const QDomElement& root, ETRegistryProductsMade* made);
    void readArticles(int keyAccount, const QDomElement& section, SectionMode mode, ETRegistryProductsMade* made);
    void reloadPriceList(int keyAccount);

    mutable std::recursive_mutex m_mutex;
    QList<ETProductAbstract*> m_products;
    // The photo books among m_products, in the same order: every picture's
    // quality check asks for them, and products are only ever added.
    QList<ETProductFotoBook*> m_fotoBooks;
    QStringList m_names;
    ETProductAbstract* m_defaultImageProduct = nullptr;
    ETProductAbstract* m_defaultPremiumImageProduct = nullptr;
    int m_defaultImageAmount = 1;
};
