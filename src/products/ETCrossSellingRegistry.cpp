/*
 * Reads which product codes belong to which product kind and draws recommendations from them at
 * random. instance() loads the configuration once; recommendProduct() narrows the codes through
 * candidateCodes() and codesOfKinds(), while recommendGroupKind() draws from the weighted list of
 * kindCandidates(). Both end in draw(), whose replaceable random source is shared by the whole
 * process and has its own mutex. The groups themselves have no lock.
 */
#include "ETCrossSellingRegistry.h"

#include "ETEnumRegistry.h"
#include "ETMath.h"
#include "ETOrderGroup.h"
#include "ETPlatformIndependent.h"
#include "ETProductAbstract.h"
#include "ETProductGroupRegistry.h"
#include "ETProductRegistry.h"
#include "ETXMLConfig.h"
#include "ETXMLFileReaders.h"

#include <QFileInfo>

#include <mutex>

namespace {

struct RandomState
{
    std::mutex mutex;
    ETCrossSellingRegistry::RandomSource source;
};

RandomState& randomState()
{
    // Built on first use, so setting a source works even while other static objects are still
    // being initialised.
    static RandomState state;
    return state;
}

// The fallback recommendation when nothing fits.
const char* const kFallbackCode = "RV1";

} // namespace

ETCrossSellingRegistry* ETCrossSellingRegistry::instance()
{
    // The lambda runs once, and the object is never deleted, so the pointer stays good until the
    // process ends. Nothing called from the lambda may call instance() again, because the static
    // is still being initialised.
    static ETCrossSellingRegistry* registry = [] {
        auto* created = new ETCrossSellingRegistry();
        const QString path = ETPlatformIndependent::instance()->resourcePath(QStringLiteral("crossselling.xml"), false);
        created->readConfiguration(readXmlFile(QFileInfo(path)));
        return created;
    }();
    return registry;
}

ETCrossSellingRegistry::ETCrossSellingRegistry() = default;

void ETCrossSellingRegistry::setRandomSource(RandomSource source)
{
    std::scoped_lock lock(randomState().mutex);
    randomState().source = std::move(source);
}

int ETCrossSellingRegistry::draw(int low, int high)
{
    // The source is copied under the lock and called after it is released, so it may itself call
    // setRandomSource() without a deadlock.
    RandomSource source;
    {
        std::scoped_lock lock(randomState().mutex);
        source = randomState().source;
    }
    return source ? source(low, high) : ETMath::random(low, high);
}

void ETCrossSellingRegistry::readConfiguration(const QDomElement& root)
{
    m_groups.clear();
    m_allCodes.clear();
    m_enabled = ETXMLConfig::toBool(root.attribute(QStringLiteral("enable"), QStringLiteral("true")), true);
    // Overrules the "enable" attribute. The groups are still read, and the recommending methods do
    // not look at m_enabled.
    if (ETPlatformIndependent::widestScreenWidth() < 1024)
        m_enabled = false;

    ETProductRegistry* catalogue = ETProductRegistry::instance();
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.nodeName() != QLatin1String("group"))
            continue;
        const QDomElement group = node.toElement();
        const int kind = ETEnumRegistry::instance()->productGroupFromString(group.attribute(QStringLiteral("type")));
        QSet<QString> codes;
        for (QDomElement entry = group.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
            const QString code = entry.text();
            // Codes the catalogue does not know at this moment are dropped, so the catalogue has
            // to be filled before the configuration is read.
            if (catalogue->productByCode(code))
                codes.insert(code);
        }
        m_groups.insert(kind, codes);
        m_allCodes.unite(codes);
    }
}

QString ETCrossSellingRegistry::productTypeCode(const ETProductAbstract* product)
{
    return product ? product->orderTxtValue(QStringLiteral("TYPE")) : QString();
}

QSet<QString> ETCrossSellingRegistry::codesOfKinds(int mask) const
{
    QSet<QString> codes;
    // Kinds are bit flags: mask 9 collects the groups of kinds 1 and 8, and mask 0 collects
    // nothing.
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it) {
        if (it.key() & mask)
            codes.unite(it.value());
    }
    return codes;
}

int ETCrossSellingRegistry::kindsOfProducts(const QSet<ETProductAbstract*>& products)
{
    int kinds = 0;
    for (const ETProductAbstract* product : products) {
        if (product)
            kinds |= product->keyAccountProductType();
    }
    return kinds;
}

QSet<QString> ETCrossSellingRegistry::candidateCodes(const QSet<ETProductAbstract*>& cartProducts) const
{
    QSet<QString> codes = cartProducts.isEmpty() ? codesOfKinds(1023) : codesOfKinds(kindsOfProducts(cartProducts));
    for (const ETProductAbstract* product : cartProducts)
        codes.remove(productTypeCode(product));
    // Reached when the cart's kinds have no group or the cart already holds all their codes. With
    // codes A and B for kind 8 and both in the cart, every group's codes come back, A and B
    // included.
    if (codes.isEmpty())
        codes = codesOfKinds(1023);
    return codes;
}

QString ETCrossSellingRegistry::recommendProduct() const
{
    return recommendProduct(ETOrderGroup::instance()->products());
}

QString ETCrossSellingRegistry::recommendProduct(const QSet<ETProductAbstract*>& cartProducts) const
{
    const QSet<QString> codes = candidateCodes(cartProducts);
    if (codes.isEmpty())
        return QString::fromLatin1(kFallbackCode);
    const QList<QString> list(codes.cbegin(), codes.cend());
    // The clamp keeps a replaced random source from indexing outside the list. It needs a
    // non-empty list, hence the return above. The list follows the set's unspecified order, so an
    // index does not stand for a fixed code.
    return list.at(std::clamp(draw(0, int(list.size()) - 1), 0, int(list.size()) - 1));
}

QList<int> ETCrossSellingRegistry::kindCandidates(const QSet<ETProductAbstract*>& cartProducts,
                                                  const QString& currentCode) const
{
    const int cartKinds = kindsOfProducts(cartProducts);
    QList<int> kinds;
    const QList<ETProductGroup> groups = ETProductGroupRegistry::instance()->availableGroups();
    for (ETProductGroup group : groups) {
        if (!kinds.contains(int(group)))
            kinds << int(group);
    }
    // Iterates over a copy because the loop appends to kinds. Repeats act as weights: groups 1, 8
    // and 256 with a cart of kind 8 and a current product of kind 1 give 1, 8, 256, 8, 1, so an
    // even draw picks 8 or 1 twice as often as 256.
    const QList<int> once = kinds;
    for (int kind : once) {
        if (kind & cartKinds)
            kinds << kind;
    }
    if (kinds.size() >= 2) {
        if (const ETProductAbstract* current = ETProductRegistry::instance()->productByName(currentCode, 1023))
            kinds << current->keyAccountProductType();
    }
    return kinds;
}

int ETCrossSellingRegistry::recommendGroupKind(const QString& currentCode) const
{
    const QList<int> kinds = kindCandidates(ETOrderGroup::instance()->products(), currentCode);
    // Without any product group there is nothing to draw from.
    if (kinds.isEmpty())
        return 0;
    return kinds.at(std::clamp(draw(0, int(kinds.size()) - 1), 0, int(kinds.size()) - 1));
}
