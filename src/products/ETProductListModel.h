#pragma once

#include "ETProductAbstract.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>

class ETOrderableItem;

// The products of one product group (1 premium prints, 2 fun, 4 print-fun,
// 8 books, 32 posters, 128 prints, 256 canvas; 0 none) as a one-column list
// for the product choosers of the prints mode and the cart's item editor:
// each row shows a product's name; premium prints listed among the prints
// are shown grey with " (nur Premium)" and cannot be chosen. The model
// rebuilds itself when the group changes or the price list of the group's
// order is reloaded, and then names the product to preselect.
class ETProductListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ETProductListModel(int productGroup, QObject* parent = nullptr);
    ~ETProductListModel() override;

    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    int productGroup() const { return m_productGroup; }
    void setProductGroup(int group);

    // The product of a row; null outside the list and for premium-only rows.
    ETProductAbstract* productAt(int row) const;
    // The row of the product; -1 (or 0 for the second form) when absent.
    int indexOf(ETProductAbstract* product) const;
    int indexOrFirst(ETProductAbstract* product) const;
    static QString premiumOnlySuffix();

    // The picture whose print quality colours the rows' background (not
    // owned; the cart's item editor sets it after setProductGroup).
    ETOrderableItem* qualityItem = nullptr;

public slots:
    // Reloads when the cart's order of the key account is the one that
    // serves the model's product group.
    void updateProducts(int keyaccount);

signals:
    void productListChanged(int activeIndex);
    void productListChanged(ETProductAbstract* activeProduct);

private:
    void reload();
    bool isPremiumOnly(const ETProductAbstract* product) const;

    QList<ETProductAbstract*> m_products;
    QSet<ETProductAbstract*> m_premiumOnly;
    int m_productGroup = 0;
};
