// The controller through which side panels and modes put items into the
// cart order of one product type, each with a default product and amount.
// Adding a list runs with the order's price announcements off and switches
// them on every ten items, so that the prices are not recomputed for every
// line; a failed add stops the rest of the list and is told once. One per
// product type, made by the cart on first use and kept while it lives.
#pragma once

#include "ETController.h"
#include "ETOrderableItemList.h"

class ETOrder;
class ETOrderableItem;
class ETProductAbstract;

class ETOrderController : public ETController
{
    Q_OBJECT

public:
    // Registers itself with the cart and follows the cart's price changes.
    explicit ETOrderController(int productType);
    ~ETOrderController() override;

    int productType() const { return m_productType; }
    ETProductAbstract* defaultProduct() const { return m_defaultProduct; }
    int defaultAmount() const { return m_defaultAmount; }
    // The cart's order of the product type (null, with a warning, when the
    // edition has none).
    ETOrder* order() const;

    // Leaving switches the widgets of the order page's buttons role on
    // again and is always allowed.
    bool mayLeave(ETProgramModeID next) override;
    void activate() override;

    // The widgets role switched on when the mode is left.
    static constexpr ETRole LeaveEnabledRole = 20;

public slots:
    // Adds every item with the amount times (the default amount when below
    // 1) and the item's own product, the default product when the item
    // accepts it, or the catalogue's default product for the item.
    void addItems(int times, const ETOrderableItemList& list, bool ignoreVisible = false, bool noProgress = false);
    void addItems(const ETOrderableItemList& list, bool ignoreVisible = false, bool noProgress = false);
    void addList(const ETOrderableItemList& list) override;
    void updateEverything();
    void setDefaultProduct(ETProductAbstract* product) { m_defaultProduct = product; }
    void setDefaultAmount(int amount) { m_defaultAmount = amount; }

private:
    ETProductAbstract* productFor(ETOrderableItem* item) const;

    ETProductAbstract* m_defaultProduct = nullptr;
    int m_defaultAmount = 1;
    int m_productType;
};
