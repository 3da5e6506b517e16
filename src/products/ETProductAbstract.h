#pragma once

#include <QMap>
#include <QString>

class ETAPMBill;
class ETAPMPriceKey;

// Base of every catalogue product: one orderable article of one key account.
class ETProductAbstract
{
public:
    ETProductAbstract(int keyAccount, const QString& name);
    virtual ~ETProductAbstract();

    ETProductAbstract(const ETProductAbstract&) = delete;
    ETProductAbstract& operator=(const ETProductAbstract&) = delete;

    // The article id; the catalogue's look-ups use it.
    virtual int id() const;
    virtual QString name() const;
    int keyAccount() const { return m_keyAccount; }

    // The price in cents for the key and quantity; total is the quantity a
    // discount model counting totals uses; the bill (may be null) receives
    // the bill lines; counts are used by combined transfer prices. -1 when
    // no price applies.
    int price(const ETAPMPriceKey& key, int quantity, int total, ETAPMBill* bill,
              const QMap<ETProductAbstract*, int>* counts) const;

private:
    int m_keyAccount;
    QString m_name;
};
