/*
 * Leaves pricing to the base class and derives isLargeFormat by negating one article test.
 */
#include "ETProduct.h"

#include "ETAPMProductDescription.h"

ETProduct::ETProduct(int keyAccount, const QDomElement& element)
    : ETProductAbstract(keyAccount, element)
{
}

ETProduct::~ETProduct() = default;

bool ETProduct::isLargeFormat() const
{
    return !article()->isAccessoryOrPhotoProduct();
}
