#pragma once

#include "ETAPMPriceKey.h"

#include <QWidget>

// The order-source choice of the cart page: which order way (online or on
// CD, delivered to a shop or by post) the cart is priced for. For now it
// only holds the chosen order way; the price-list dialog passes its choice
// on to it.
class ETOrderSourceChoiceWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ETOrderSourceChoiceWidget(QWidget* parent = nullptr);

    // The key of the chosen order source, (0, 0, -1, 7) while none is
    // chosen.
    ETAPMPriceKey currentPriceKey() const;
    bool hasChoice() const { return m_hasChoice; }

public slots:
    // Chooses the order way of the key (level and model are not kept).
    void priceKeyChanged(const ETAPMPriceKey& key);

private:
    ETAPMPriceKey m_key {0, 0, -1, 7};
    bool m_hasChoice = false;
};
