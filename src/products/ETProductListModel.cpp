/*
 * Turns the catalogue's products of one group into rows for a chooser and tells listeners which
 * row to preselect. The rows come from reload(), which collects names from the registry, resolves
 * them to products and swaps the new list in with one model reset; the constructor,
 * setProductGroup() and updateProducts() all lead there. The product pointers are borrowed from
 * the registry, and m_premiumOnly marks the rows that data() greys and productAt() refuses.
 */
#include "ETProductListModel.h"

#include "ETKeyAccountManager.h"
#include "ETOrderableItem.h"
#include "ETProductAbstract.h"
#include "ETProductRegistry.h"

#include <QColor>

namespace {

// Only products that may be ordered as prints appear.
constexpr int kListFlags = 2;
// Groups whose catalogue keeps a default product: premium prints, posters,
// prints.
constexpr int kGroupsWithDefault = 1 | 32 | 128;

} // namespace

ETProductListModel::ETProductListModel(int productGroup, QObject* parent)
    : QAbstractListModel(parent)
    , m_productGroup(productGroup)
{
    // Group 0 stays empty without asking the catalogue. The signals that reload() emits from here
    // have no receivers yet, so a chooser must ask for its first selection itself.
    if (m_productGroup != 0)
        reload();
}

ETProductListModel::~ETProductListModel() = default;

QModelIndex ETProductListModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int ETProductListModel::rowCount(const QModelIndex&) const
{
    return int(m_products.size());
}

int ETProductListModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant ETProductListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.row() >= m_products.size())
        return QVariant();
    const ETProductAbstract* product = m_products.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return isPremiumOnly(product) ? product->name() + premiumOnlySuffix() : product->name();
    case Qt::BackgroundRole:
        if (!qualityItem)
            return QVariant();
        return qualityItem->qualityColor(const_cast<ETProductAbstract*>(product));
    case Qt::ForegroundRole:
        return QColor(isPremiumOnly(product) ? Qt::gray : Qt::black);
    default:
        return QVariant();
    }
}

void ETProductListModel::setProductGroup(int group)
{
    m_productGroup = group;
    reload();
}

ETProductAbstract* ETProductListModel::productAt(int row) const
{
    if (row < 0 || row >= m_products.size())
        return nullptr;
    ETProductAbstract* product = m_products.at(row);
    return isPremiumOnly(product) ? nullptr : product;
}

int ETProductListModel::indexOf(ETProductAbstract* product) const
{
    return int(m_products.indexOf(product));
}

int ETProductListModel::indexOrFirst(ETProductAbstract* product) const
{
    // A missing product gives -1, which is lifted to row 0; an empty list gives 0 too, although it
    // has no such row.
    return std::max(0, indexOf(product));
}

QString ETProductListModel::premiumOnlySuffix()
{
    return tr(" (nur Premium)");
}

void ETProductListModel::updateProducts(int keyaccount)
{
    if (m_productGroup == 0)
        return;
    // The order of a key account is the one of its product kind; the model
    // follows the key account that serves its group.
    const int groupKeyAccount = ETKeyAccountManager::instance()->keyAccountForProductType(m_productGroup);
    if (groupKeyAccount != 0 && groupKeyAccount == keyaccount)
        reload();
}

bool ETProductListModel::isPremiumOnly(const ETProductAbstract* product) const
{
    return m_premiumOnly.contains(const_cast<ETProductAbstract*>(product));
}

void ETProductListModel::reload()
{
    ETProductRegistry* catalogue = ETProductRegistry::instance();
    m_premiumOnly.clear();
    // The strict form is needed because the loose one would mix groups 1 and 32.
    QStringList names = m_productGroup != 0 ? catalogue->productNames(m_productGroup, true, kListFlags) : QStringList();
    // Premium names follow the sorted print names as a block of their own. A name sold in both
    // groups stays an ordinary, selectable row.
    if (m_productGroup == 128) {
        const QStringList premiumNames = catalogue->productNames(1, true, kListFlags);
        for (const QString& name : premiumNames) {
            if (names.contains(name))
                continue;
            names.append(name);
            if (ETProductAbstract* product = catalogue->productByName(name, 1023))
                m_premiumOnly.insert(product);
        }
    }

    QList<ETProductAbstract*> products;
    for (const QString& name : std::as_const(names)) {
        ETProductAbstract* product = catalogue->productByName(name, m_productGroup);
        // Premium names normally miss under the group's mask and are found with 1023, the lookup
        // that also filled m_premiumOnly, so the pointers match.
        if (!product)
            product = catalogue->productByName(name, 1023);
        if (product)
            products.append(product);
    }

    beginResetModel();
    m_products = products;
    endResetModel();

    if (m_products.isEmpty())
        return;
    ETProductAbstract* active = m_products.first();
    int activeIndex = 0;
    // The mask is 161: group 128 shares a bit with it and may get the registry's default, while
    // group 2 does not and keeps the first row.
    if (m_productGroup & kGroupsWithDefault) {
        if (ETProductAbstract* preferred = catalogue->defaultProductForGroup(m_productGroup)) {
            active = preferred;
            activeIndex = indexOrFirst(preferred);
        }
    }
    emit productListChanged(activeIndex);
    emit productListChanged(active);
}
