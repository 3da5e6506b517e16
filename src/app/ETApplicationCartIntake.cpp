#include "ETApplicationCartIntake.h"

#include "ETLogger.h"
#include "ETOrder.h"
#include "ETOrderableItem.h"
#include "ETOrderGroup.h"
#include "ETProductAbstract.h"

#include <QString>

void ETApplicationCartIntake::install()
{
    static ETApplicationCartIntake intake;
    ETCartIntake::install(&intake);
}

// The item goes into the order of its product as a line the order makes
// and owns; the cart owns the item from then on, and an item that found no
// place is deleted.
bool ETApplicationCartIntake::putIntoCart(ETOrderableItem* item)
{
    if (!item)
        return false;
    ETProductAbstract* product = item->defaultProduct();
    ETOrder* order = product ? ETOrderGroup::instance()->orderForKeyAccount(product->keyAccount()) : nullptr;
    if (!order) {
        ETLogger::instance()->log(QStringLiteral("ETPhotoFunController::addToCart: no order for the item"));
        delete item;
        return false;
    }
    const bool added = order->addItem(item, product, 1) != nullptr;
    ETOrder::adoptItem(item);
    return added;
}
