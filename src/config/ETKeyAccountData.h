#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>

class ETProductAbstract;

// One configured key account: its number and product line, the lab session,
// the last order and the catalogue products the price-list reader registered
// for it. Owns its products. The key-account manager guards every access.
class ETKeyAccountData
{
public:
    enum SessionState { NoSession = 0, SessionReceived = 1, LoggedIn = 2 };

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

    int sessionState() const { return m_sessionState; }
    QString sessionID() const { return m_sessionID; }
    // Setting an id means a session was received (state 1).
    void setSessionID(const QString& id);
    void clearSession();
    void setLoggedIn() { m_sessionState = LoggedIn; }

    QString orderID() const { return m_orderID; }
    void setOrderID(const QString& id) { m_orderID = id; }
    QByteArray orderText() const { return m_orderText; }
    void setOrderText(const QByteArray& text) { m_orderText = text; }

private:
    ETProductAbstract* m_keyAccountProduct = nullptr;
    QMap<int, ETProductAbstract*> m_products;
    QDateTime m_priceListTimestamp;
    int m_number;
    int m_sessionState = NoSession;
    QString m_sessionID;
    QString m_orderID;
    QByteArray m_orderText;
    int m_productType;
    int m_group;
};
