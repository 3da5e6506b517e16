/*
 * Carries out the ownership of a key account's products: setters delete what they replace, the
 * destructor the rest.
 */
#include "ETKeyAccountData.h"

#include "ETProductAbstract.h"

ETKeyAccountData::ETKeyAccountData(int number, int productType, int group)
    : m_number(number)
    , m_productType(productType)
    , m_group(group)
{
}

ETKeyAccountData::~ETKeyAccountData()
{
    // A product may be registered in one place only, as both are deleted here.
    delete m_keyAccountProduct;
    qDeleteAll(m_products);
}

void ETKeyAccountData::setKeyAccountProduct(ETProductAbstract* product)
{
    // Setting the same product again must not delete it.
    if (product == m_keyAccountProduct)
        return;
    delete m_keyAccountProduct;
    m_keyAccountProduct = product;
}

void ETKeyAccountData::setProduct(int id, ETProductAbstract* product)
{
    ETProductAbstract* previous = m_products.take(id);
    // An unknown id yields null here; a null product just removes the entry.
    if (previous != product)
        delete previous;
    if (product)
        m_products.insert(id, product);
}
