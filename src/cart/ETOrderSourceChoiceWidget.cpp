#include "ETOrderSourceChoiceWidget.h"

ETOrderSourceChoiceWidget::ETOrderSourceChoiceWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ETOrderSourceChoiceWidget"));
}

ETAPMPriceKey ETOrderSourceChoiceWidget::currentPriceKey() const
{
    if (!m_hasChoice)
        return ETAPMPriceKey(0, 0, -1, 7);
    return m_key;
}

void ETOrderSourceChoiceWidget::priceKeyChanged(const ETAPMPriceKey& key)
{
    m_key = ETAPMPriceKey(key.inputSource(), key.deliveryType(), -1, 7);
    m_hasChoice = true;
}
