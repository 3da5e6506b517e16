/*
 * Puts lists of items into the cart order of one product type. The constructor registers the
 * controller with the cart and connects it to the cart's price signal; the order is looked up
 * through order() at each use, so no pointer to it is kept. The full addItems() does the work,
 * with productFor() choosing the product of each item, and the shorter overloads pass it an amount
 * of 0, which stands for the default amount.
 */
#include "ETOrderController.h"

#include "ETItemPrintFun.h"
#include "ETLogInfo.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderableItem.h"
#include "ETProductRegistry.h"
#include "ETProgressDialogController.h"
#include "ETRequesterController.h"

#include <QDebug>

ETOrderController::ETOrderController(int productType)
    : ETController(0, nullptr, "ETOrderController")
    , m_productType(productType)
{
    ETOrderGroup* cart = ETOrderGroup::instance();
    cart->registerController(this);
    connect(cart, &ETOrderGroup::pricesChanged, this, &ETOrderController::updateEverything);
}

ETOrderController::~ETOrderController() = default;

ETOrder* ETOrderController::order() const
{
    return ETOrderGroup::instance()->orderForProductType(m_productType);
}

bool ETOrderController::mayLeave(ETProgramModeID)
{
    setEnabled(LeaveEnabledRole, true);
    return true;
}

void ETOrderController::activate()
{
    updateEverything();
}

ETProductAbstract* ETOrderController::productFor(ETOrderableItem* item) const
{
    // This test comes first, so a photo product keeps its own product even when a default product
    // is set.
    if (auto* photoProduct = qobject_cast<ETItemPrintFun*>(item))
        return photoProduct->product();
    if (m_defaultProduct && item && item->acceptsProduct(m_defaultProduct))
        return m_defaultProduct;
    return ETProductRegistry::instance()->defaultProduct(item, 1023);
}

void ETOrderController::addItems(int times, const ETOrderableItemList& list, bool, bool noProgress)
{
    ETOrder* target = order();
    if (!target)
        return;
    ETProgressDialogController progress;
    if (!noProgress)
        progress.start(tr("Kopiere in den Warenkorb..."), 0);
    target->setUpdatesEnabled(false);
    const int amount = times < 1 ? m_defaultAmount : times;
    bool failed = false;
    for (int counter = 0; counter < list.size(); ++counter) {
        ETOrderableItem* item = list.at(counter);
        // After a refused item the loop goes on without adding, so the progress still runs to the
        // end of the list.
        if (!failed)
            failed = !target->addItem(item, productFor(item), amount);
        // The prices are announced every ten items.
        if (counter % 10 == 0) {
            // For 25 items this happens after items 1, 11 and 21; the call after the loop
            // announces the rest.
            target->setUpdatesEnabled(true);
            target->setUpdatesEnabled(false);
        }
        if (!noProgress) {
            // Cancelling keeps the items added so far. It leaves only the loop, because the steps
            // below still have to run.
            if (progress.wasCanceled())
                break;
            progress.increaseProgress();
        }
    }
    // Reached after a cancel and after a failure too; with updates left off, the order would stay
    // silent about later price changes.
    target->setUpdatesEnabled(true);
    if (!noProgress)
        progress.finish(1);
    if (failed)
        ETRequesterController::instance()->removableMediumRemoved();
}

void ETOrderController::addItems(const ETOrderableItemList& list, bool ignoreVisible, bool noProgress)
{
    addItems(0, list, ignoreVisible, noProgress);
}

void ETOrderController::addList(const ETOrderableItemList& list)
{
    addItems(list, false, false);
}

void ETOrderController::updateEverything()
{
    if (!ETOrderGroup::instance()->findOrderForProductType(m_productType))
        return;
    switch (m_productType) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 32:
    case 256:
        break;
    default:
        qCDebug(zelkLog, "ETOrderController::updateCountPictures(): product type %d not handled in switch",
                m_productType);
        break;
    }
}
