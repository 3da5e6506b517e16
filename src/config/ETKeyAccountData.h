#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>

class ETProductAbstract;

// One configured key account: its number and product line, its price-list
// time and the catalogue products the price-list reader registered for it.
// Owns its products. The key-account manager guards every access.
class ETKeyAccountData
{
public:
    ETKeyAccountData(int number, int productType, int group);
    ~ETKeyAccountData();

    ETKeyAccountData(const ETKeyAccountData&) = delete;
    ETKeyAccountData& operator=(const ETKeyAccountData&) = delete;

    int number() const { return m_number; }
    void setNumber(int number) { m_number = number; }
    int productType() const { return m_productType; }
    int group() const { return m_group; }

    ETProductAbstract* keyAccountProduct() const { return m_keyAccountProduct; }
    // Takes the product; the previous one is deleted.
    void setKeyAccountProduct(ETProductAbstract* product);
    ETProductAbstract* product(int id) const { return m_products.value(id, nullptr); }
    // Takes the product; one registered under the id before is deleted.
    void setProduct(int id, ETProductAbstract* product);

    QDateTime priceListTimestamp() const { return m_priceListTimestamp; }
    void setPriceListTimestamp(const QDateTime& timestamp) { m_priceListTimestamp = timestamp; }

private:
    ETProductAbstract* m_keyAccountProduct = nullptr;
    QMap<int, ETProductAbstract*> m_products;
    QDateTime m_priceListTimestamp;
    int m_number;
    int m_productType;
    int m_group;
};
