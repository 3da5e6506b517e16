/*
 * The products are taken from the catalogue once, when the set is built, so a product the
 * catalogue gains later is not in it. The look-ups then compare "SCALE" values through scaleOf().
 */
#include "ETProductSet.h"

#include "ETProductAbstract.h"
#include "ETProductRegistry.h"

ETProductSet::ETProductSet(const ETProductType& type)
    : m_products(ETProductRegistry::instance()->productsByTypeCode(type.name()))
    , m_type(type)
{
}

QString ETProductSet::defaultScale() const
{
    return m_products.isEmpty() ? QString() : scaleOf(m_products.first());
}

bool ETProductSet::contains(ETProductAbstract* product) const
{
    return m_products.contains(product);
}

ETProductAbstract* ETProductSet::productWithScale(const QString& scale) const
{
    for (ETProductAbstract* product : m_products) {
        if (scaleOf(product) == scale)
            return product;
    }
    return nullptr;
}

// One entry per product in the same order: equal scales stay, and a null product gives an empty
// text.
QStringList ETProductSet::scales(const QList<ETProductAbstract*>& products)
{
    QStringList result;
    for (ETProductAbstract* product : products)
        result.append(scaleOf(product));
    return result;
}

QString ETProductSet::scaleOf(ETProductAbstract* product)
{
    return product ? product->orderTxtValue(QStringLiteral("SCALE")) : QString();
}
