#include "ETApplicationCartIntake.h"

#include "ETLogger.h"
#include "ETOrder.h"
#include "ETOrderableItem.h"
#include "ETOrderGroup.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETProductAbstract.h"

#include <QPointer>
#include <QString>

#include <algorithm>

namespace {

// The document the editor took from a cart line, and the line's copies.
struct CopiesOfCartDocument
{
    QPointer<const ETPhotoFunModel> model;
    int amount = 1;
};

CopiesOfCartDocument& copiesOfCartDocument()
{
    static CopiesOfCartDocument copies;
    return copies;
}

// The copies the product the editor puts into the cart keeps: those of its
// cart line while the editor still edits the line's document, else one.
int copiesForCart()
{
    CopiesOfCartDocument& copies = copiesOfCartDocument();
    const ETPhotoFunController* editor = ETPhotoFunController::instanceIfMade();
    const bool fromCart = copies.model && editor && editor->documentFromCart()
                          && editor->photoFunModel() == copies.model;
    return fromCart ? std::max(1, copies.amount) : 1;
}

} // namespace

void ETApplicationCartIntake::rememberCopies(const ETPhotoFunModel* model, int amount)
{
    copiesOfCartDocument() = CopiesOfCartDocument{model, amount};
}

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
    const int copies = copiesForCart();
    const bool added = order->addItem(item, product, copies) != nullptr;
    if (added)
        copiesOfCartDocument() = CopiesOfCartDocument();
    ETOrder::adoptItem(item);
    return added;
}
