#pragma once

#include "ETAPMPriceKey.h"

#include <QObject>

// The cart: one order per key account of the edition and the cart-wide
// order way.
class ETOrderGroup : public QObject
{
    Q_OBJECT

public:
    static ETOrderGroup* instance();

    // The price key of the current order way: (input source, delivery type)
    // with any level and any model.
    ETAPMPriceKey priceKey() const;
    // Whether the order of the key account holds at least one line.
    bool hasItems(int keyAccount) const;

private:
    ETOrderGroup();

    int m_inputSource = 0;
    int m_deliveryType = 1;
};
