#pragma once

#include "ETAPMPriceKey.h"
#include "ETAPMPriceRow.h"

#include <QDomElement>
#include <QMap>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class ETAPMBill;
class ETAPMProductDescription;

// Base of every catalogue product: one orderable article of one key
// account (a print size, a poster, a photo book of one type and page count,
// a calendar, a gift, priced content, the DVD slideshow), and itself the
// class of transfer (handling-fee) and payment-fee articles and of the null
// product. It owns its article record (ETAPMProductDescription) with the
// prices; the catalogue (ETProductRegistry) owns the products, which live
// until the program ends. A reload of a price list only replaces the
// article record's data: the class and the fields of the subclasses stay.
class ETProductAbstract
{
public:
    // An article without price-list element, named name (flags 7).
    ETProductAbstract(int keyAccount, const QString& name);
    // The article of a price-list element; an element named "add_on" makes
    // an add-on.
    ETProductAbstract(int keyAccount, const QDomElement& element);
    virtual ~ETProductAbstract();

    // true for every catalogue product.
    virtual bool isValid() const;
    // The price of one piece under the cart's current order way.
    virtual int price() const;
    // The price of one piece under the key (amount is not used by catalogue
    // products).
    virtual int price(int amount, const ETAPMPriceKey& key) const;
    // The highest of price(a, key) over the four order ways (CD by post, CD
    // at a shop, online at a shop, online by post); a is amount when the
    // flags contain 1, else 0.
    virtual int maxPrice(int amount) const;
    virtual int articleNumber() const;
    // The article id; the catalogue's look-ups use it.
    virtual int id() const;
    virtual QString name() const;
    // Head, lines and "DESCRIPTION=<name>" of the order description.
    virtual QStringList orderTxtLines() const;
    virtual bool isPrintFun() const;
    // The product-type flag of the product's key account (1 premium photos,
    // 2 fun, 4 print-fun, 8 books, 32 posters, 128 standard photos, 256
    // canvas); 0 when the key account is not listed.
    virtual int keyAccountProductType() const;
    // maxPrice(0) as a price with the currency symbol, or as a bare amount;
    // "*" appended when marked.
    virtual QString priceText(bool withSymbol, bool marked) const;
    // The print size in pixels: millimetres times dots per millimetre.
    virtual QSize pixelSize() const;
    // pixelSize(), turned to the reference's orientation for photo prints
    // and posters.
    virtual QSize pixelSizeFor(const QSize& reference) const;
    // The print size in millimetres; (0, 0) without size.
    virtual QSize sizeMm() const;

    ETAPMProductDescription* article() const { return m_article.get(); }
    int keyAccount() const { return m_keyAccount.load(std::memory_order_relaxed); }
    // A shared article read again by an earlier-listed key account moves
    // to it.
    void setKeyAccount(int keyAccount) { m_keyAccount.store(keyAccount, std::memory_order_relaxed); }
    // 7 for every product but the DVD slideshow (0).
    int flags() const { return m_flags; }
    bool isAddOn() const { return m_isAddOn; }
    // Whether the product can be ordered; true for catalogue products.
    virtual bool isAvailable() const;

    // The price of a quantity for the order way of the key. total is the
    // order value the discount model counting totals uses; bill (may be
    // null) receives the bill lines; counts are read by transfer articles
    // that combine the transfer prices of an order's products. -1 when no
    // price applies.
    int price(const ETAPMPriceKey& key, int quantity, int total, ETAPMBill* bill,
              const QMap<ETProductAbstract*, int>* counts) const;
    // The text after "<key>=" in the order-text lines ("TYPE", "SCALE").
    QString orderTxtValue(const QString& key) const;
    QString orderTxtHead() const;
    bool isFrameProduct() const;
    bool isDesignProduct() const;
    ETAPMPriceRows priceRows(const ETAPMPriceKey& key) const;
    int priceForQuantity(const ETAPMPriceKey& key, const QPair<int, int>& modelAndQuantity) const;
    int transferBasePrice(const ETAPMPriceKey& key) const;
    int transferUnitPrice(const ETAPMPriceKey& key) const;
    // 0 ordinary articles; the "model" of a transfer article.
    int priceListType() const;
    // The order-text lines joined with "-".
    QString orderTxtJoined() const;
    // The XML-escaped name, as a list.
    QStringList escapedNameList() const;
    // Reads the article record again from the element.
    void reload(const QDomElement& element);

    // The one "Null Product" of the master key account, made on first use.
    static ETProductAbstract* nullProduct();
    static bool isNullProduct(const ETProductAbstract* product);

protected:
    // Copies carry key account, flags, add-on mark and name, not the prices
    // (value types such as coupons are products without price list).
    ETProductAbstract(const ETProductAbstract& other);
    ETProductAbstract& operator=(const ETProductAbstract& other);

    void setFlags(int flags) { m_flags = flags; }

    // The first "printfun" child of a price-list element (null without).
    static QDomElement printFunElement(const QDomElement& element);

private:
    std::unique_ptr<ETAPMProductDescription> m_article;
    std::atomic<int> m_keyAccount;
    int m_flags = 7;
    bool m_isAddOn = false;
};
