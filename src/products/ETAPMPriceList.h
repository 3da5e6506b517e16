#pragma once

#include "ETAPMPriceKey.h"
#include "ETAPMPriceRow.h"

#include <QDomElement>
#include <QHash>
#include <QMap>
#include <QPair>

#include <set>
#include <shared_mutex>

class ETAPMBill;
class ETProductAbstract;

// The prices of one article by price key and quantity, read from the
// "base_prices" and "discount_prices" of its price-list element, and the
// price engine with its four discount models:
//   1 "B": unit price by quantity steps;
//   2 "L"/"l": a package price ("L") for up to a number of pieces, further
//     pieces at the unit price ("l") of their step;
//   3 "F": one fixed price for the whole quantity;
//   4 "Z": one fixed price chosen by the order value.
// Transfer (handling-fee) articles of type 2 and 3 compute one combined
// price from the transfer prices of the products of an order.
//
// Amounts are whole cents; -1 means that no price applies. A key without a
// stored entry reads as the null entry: models 1 and 2 then give -1, models
// 3 and 4 give 0 (stored price lists rely on this).
//
// Queries may run on the order thread while the GUI thread reloads the
// list: the entries are guarded by a read-write lock.
class ETAPMPriceList
{
public:
    // The price stored under one complete key.
    struct Entry
    {
        int quantity = 0;  // threshold of the level (model 4: an order value in cents)
        int price = 0;
        bool package = false;  // type letter exactly "L"
        int transferUnitPrice = 0;
        int transferBasePrice = 0;
        bool valid = false;  // false only for the null entry
    };

    // product: named in the bill lines this list creates (not owned).
    ETAPMPriceList(ETProductAbstract* product, const QDomElement& element);
    ~ETAPMPriceList();

    ETAPMPriceList(const ETAPMPriceList&) = delete;
    ETAPMPriceList& operator=(const ETAPMPriceList&) = delete;

    // Forgets every price and reads the element again.
    void reload(const QDomElement& element);

    // The price of a quantity for the order way of the key (its level and
    // model are ignored); orderValue is the order total model 4 goes by.
    // The bill, when given, receives the bill lines of the price; counts
    // (product -> pieces) are read by transfer articles of type 2 and 3.
    int price(const ETAPMPriceKey& key, int quantity, int orderValue, ETAPMBill* bill,
              const QMap<ETProductAbstract*, int>* counts) const;
    int priceByModel(const ETAPMPriceKey& key, int model, int quantity, int orderValue, ETAPMBill* bill) const;
    // The model a quantity is priced by; 7 when none gives a price.
    int chooseModel(const ETAPMPriceKey& key, int quantity, int orderValue) const;
    // The highest level (from the top down to 1) of the key's model whose
    // threshold is at most the quantity; 0 (the base price) otherwise.
    int findLevel(const ETAPMPriceKey& key, int quantity, bool packageOnly = false) const;
    // The last quantity of the key's level: the next level's threshold
    // minus 1, or -1 when there is no next level.
    int upperBound(const ETAPMPriceKey& key) const;
    // The stored entry, or the null entry (valid false).
    Entry entry(const ETAPMPriceKey& key) const;
    // Transfer prices of the key's order way (level 0, model 1); 0 without.
    int transferBasePrice(const ETAPMPriceKey& key) const;
    int transferUnitPrice(const ETAPMPriceKey& key) const;
    // 0 ordinary articles; 1 to n the "model" of a transfer article.
    int type() const;
    int maxLevel() const;
    // The models of the entries, ascending.
    std::set<int> models() const;
    // The scale rows of the stored keys the pattern matches; a pattern with
    // level 0 gives rows only for model 1.
    ETAPMPriceRows priceRows(const ETAPMPriceKey& pattern) const;
    // The price of the first level (from 0 up) of the model whose threshold
    // equals the quantity; -1 when none.
    int priceForQuantity(const ETAPMPriceKey& key, const QPair<int, int>& modelAndQuantity) const;

    // Writes the models and every entry, keys sorted, to the debug output.
    void dump() const;

    // The model of a price element's type letter ("" gives 3 for transfer
    // articles, 1 otherwise; unknown letters 6).
    static int modelOfType(const QString& type, bool transfer);

private:
    void read(const QDomElement& element);
    void readPrice(const QDomNode& node, bool transfer);

    // The unlocked forms; the caller holds the lock.
    Entry entryLocked(const ETAPMPriceKey& key) const;
    int findLevelLocked(const ETAPMPriceKey& key, int quantity, bool packageOnly) const;
    int upperBoundLocked(const ETAPMPriceKey& key) const;
    int priceByModelLocked(const ETAPMPriceKey& key, int model, int quantity, int orderValue, ETAPMBill* bill) const;
    int chooseModelLocked(const ETAPMPriceKey& key, int quantity, int orderValue) const;
    int combinedTransferPrice(const ETAPMPriceKey& key, ETAPMBill* bill,
                              const QMap<ETProductAbstract*, int>* counts) const;
    int transferValueLocked(const ETAPMPriceKey& key, int Entry::*field) const;

    ETProductAbstract* m_product;
    QHash<ETAPMPriceKey, Entry> m_entries;
    std::set<int> m_models;
    // Every level under which an entry is stored: the level walks visit
    // these only, so a single very high level costs no more than a low one.
    std::set<int> m_levels;
    int m_maxLevel = 0;
    int m_type = 0;
    mutable std::shared_mutex m_lock;
};
