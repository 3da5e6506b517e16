/*
 * Answers questions about a product's price, size and order text, mostly by forwarding to one
 * article description. Each object owns its description, which is built with a pointer to the
 * product, so copying builds a new one instead of sharing. The short price overloads end in the
 * five-argument one, which hands key, quantities, bill and counts to the description. maxPrice
 * compares four order ways through them, and priceText formats that maximum.
 */
#include "ETProductAbstract.h"

#include "ETAPMProductDescription.h"
#include "ETCurrencyConfig.h"
#include "ETKeyAccountManager.h"
#include "ETOrderGroup.h"
#include "ETXMLBuilder.h"

#include <algorithm>

ETProductAbstract::ETProductAbstract(int keyAccount, const QString& name)
    : m_article(std::make_unique<ETAPMProductDescription>(this, QDomElement()))
    , m_keyAccount(keyAccount)
{
    m_article->setName(name);
}

ETProductAbstract::ETProductAbstract(int keyAccount, const QDomElement& element)
    : m_article(std::make_unique<ETAPMProductDescription>(this, element))
    , m_keyAccount(keyAccount)
    , m_isAddOn(element.tagName() == QLatin1String("add_on"))
{
}

// Carries over only the name, key account, flags and add-on mark; the new description starts from
// an empty element, so other article data does not come along.
ETProductAbstract::ETProductAbstract(const ETProductAbstract& other)
    : m_article(std::make_unique<ETAPMProductDescription>(this, QDomElement()))
    , m_keyAccount(other.keyAccount())
    , m_flags(other.m_flags)
    , m_isAddOn(other.m_isAddOn)
{
    m_article->setName(other.name());
}

ETProductAbstract& ETProductAbstract::operator=(const ETProductAbstract& other)
{
    // Without this check, self-assignment would replace the description before its name is read,
    // and the name would be lost.
    if (this != &other) {
        m_article = std::make_unique<ETAPMProductDescription>(this, QDomElement());
        m_article->setName(other.name());
        setKeyAccount(other.keyAccount());
        m_flags = other.m_flags;
        m_isAddOn = other.m_isAddOn;
    }
    return *this;
}

ETProductAbstract::~ETProductAbstract() = default;

QDomElement ETProductAbstract::printFunElement(const QDomElement& element)
{
    return element.firstChildElement(QStringLiteral("printfun"));
}

bool ETProductAbstract::isValid() const
{
    return true;
}

int ETProductAbstract::price() const
{
    return price(ETOrderGroup::instance()->priceKey(), 1, 1, nullptr, nullptr);
}

// The number is ignored here: the result is always for quantity 1 of a total of 1, without bill or
// counts.
int ETProductAbstract::price(int, const ETAPMPriceKey& key) const
{
    return price(key, 1, 1, nullptr, nullptr);
}

int ETProductAbstract::maxPrice(int amount) const
{
    // The amount is passed on only when bit 0 of the flags is set; otherwise 0 goes in.
    const int a = (m_flags & 1) ? amount : 0;
    // CD by post, CD at a shop, online at a shop, online by post.
    static const int orderWays[4][2] = {{1, 0}, {1, 1}, {0, 0}, {0, 1}};
    int highest = 0;
    // Lets the first price count even when negative: four results of -1 give -1, not the initial
    // 0.
    bool first = true;
    for (const auto& way : orderWays) {
        const int value = price(a, ETAPMPriceKey(way[0], way[1], -1, 7));
        if (first || value > highest) {
            highest = value;
            first = false;
        }
    }
    return highest;
}

int ETProductAbstract::articleNumber() const
{
    return m_article->id();
}

int ETProductAbstract::id() const
{
    return m_article->id();
}

QString ETProductAbstract::name() const
{
    return m_article->name();
}

QStringList ETProductAbstract::orderTxtLines() const
{
    return m_article->orderTxtLines();
}

bool ETProductAbstract::isPrintFun() const
{
    return false;
}

int ETProductAbstract::keyAccountProductType() const
{
    return ETKeyAccountManager::instance()->productType(keyAccount());
}

QString ETProductAbstract::priceText(bool withSymbol, bool marked) const
{
    const int cents = maxPrice(0);
    QString text = withSymbol ? ETCurrencyConfig::instance()->formatPrice(cents, false, false)
                              : ETCurrencyConfig::instance()->formatAmount(cents, false);
    if (marked)
        text += QLatin1Char('*');
    return text;
}

QSize ETProductAbstract::pixelSize() const
{
    // QSize rounds each side to whole pixels after scaling: 100 x 150 mm at 12 dots per mm gives
    // 1200 x 1800.
    return sizeMm() * double(m_article->dotsPerMm());
}

QSize ETProductAbstract::pixelSizeFor(const QSize& reference) const
{
    QSize size = pixelSize();
    const int productType = keyAccountProductType();
    // Compared as whole values, not as bits, so a type of 33 would not match. Other types keep the
    // article's own orientation.
    if (productType == 1 || productType == 32 || productType == 128) {
        // A square counts as not landscape. With a 3000 x 2000 reference, 1200 x 1800 becomes 1800
        // x 1200; with a square reference it stays as it is.
        const bool referenceLandscape = reference.width() > reference.height();
        const bool sizeLandscape = size.width() > size.height();
        if (referenceLandscape != sizeLandscape)
            size.transpose();
    }
    return size;
}

QSize ETProductAbstract::sizeMm() const
{
    return QSize(m_article->width(), m_article->height());
}

bool ETProductAbstract::isAvailable() const
{
    return true;
}

int ETProductAbstract::price(const ETAPMPriceKey& key, int quantity, int total, ETAPMBill* bill,
                             const QMap<ETProductAbstract*, int>* counts) const
{
    return m_article->price(key, quantity, total, bill, counts);
}

QString ETProductAbstract::orderTxtValue(const QString& key) const
{
    return m_article->orderTxtValue(key);
}

QString ETProductAbstract::orderTxtHead() const
{
    return m_article->orderTxtHead();
}

bool ETProductAbstract::isFrameProduct() const
{
    return orderTxtHead() == QLatin1String("[FRAME]");
}

bool ETProductAbstract::isDesignProduct() const
{
    return orderTxtHead() == QLatin1String("[DESIGN]");
}

ETAPMPriceRows ETProductAbstract::priceRows(const ETAPMPriceKey& key) const
{
    return m_article->priceRows(key);
}

int ETProductAbstract::priceForQuantity(const ETAPMPriceKey& key, const QPair<int, int>& modelAndQuantity) const
{
    return m_article->priceForQuantity(key, modelAndQuantity);
}

int ETProductAbstract::transferBasePrice(const ETAPMPriceKey& key) const
{
    return m_article->transferBasePrice(key);
}

int ETProductAbstract::transferUnitPrice(const ETAPMPriceKey& key) const
{
    return m_article->transferUnitPrice(key);
}

int ETProductAbstract::priceListType() const
{
    return m_article->type();
}

QString ETProductAbstract::orderTxtJoined() const
{
    return orderTxtLines().join(QLatin1Char('-'));
}

QStringList ETProductAbstract::escapedNameList() const
{
    return QStringList(ETXMLBuilder::escape(name()));
}

void ETProductAbstract::reload(const QDomElement& element)
{
    m_article->reload(element);
}

ETProductAbstract* ETProductAbstract::nullProduct()
{
    // Created on the first call and never deleted, so the pointer stays valid until the program
    // ends. It keeps the master key account of that moment.
    static ETProductAbstract* const product =
        new ETProductAbstract(ETKeyAccountManager::instance()->masterKeyAccount(), QStringLiteral("Null Product"));
    return product;
}

bool ETProductAbstract::isNullProduct(const ETProductAbstract* product)
{
    // Compares addresses, not contents: a copy of the null product does not count, and neither
    // does a null pointer.
    return product && product == nullProduct();
}
