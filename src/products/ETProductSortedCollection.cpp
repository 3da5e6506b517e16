/*
 * Hands key account and element to ETProductPrintFun and adds nothing itself.
 */
#include "ETProductSortedCollection.h"

ETProductSortedCollection::ETProductSortedCollection(int keyAccount, const QDomElement& element)
    : ETProductPrintFun(keyAccount, element)
{
}

ETProductSortedCollection::~ETProductSortedCollection() = default;
