#include "ETProductAbstract.h"

#include "ETAPMPriceKey.h"

ETProductAbstract::ETProductAbstract(int keyAccount, const QString& name)
    : m_keyAccount(keyAccount)
    , m_name(name)
{
}

ETProductAbstract::~ETProductAbstract() = default;

int ETProductAbstract::id() const
{
    return 0;
}

QString ETProductAbstract::name() const
{
    return m_name;
}

int ETProductAbstract::price(const ETAPMPriceKey&, int, int, ETAPMBill*, const QMap<ETProductAbstract*, int>*) const
{
    // A product without a price list has no price for any key.
    return -1;
}
