/*
 * Maps an entry of any kind to its pay method.
 */
#include "ETOrderingDetailItem.h"

int ETOrderingDetailItem::payMethodId() const
{
    switch (kind) {
    case CreditCard:
        return 1;
    case TransferMethod:
        return 9;
    default:
        return id;
    }
}
