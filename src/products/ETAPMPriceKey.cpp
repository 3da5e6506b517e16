#include "ETAPMPriceKey.h"

ETAPMPriceKey::ETAPMPriceKey(int inputSource, int deliveryType)
    : m_inputSource(inputSource)
    , m_deliveryType(deliveryType)
{
}

ETAPMPriceKey::ETAPMPriceKey(int inputSource, int deliveryType, int level, int model)
    : m_inputSource(inputSource)
    , m_deliveryType(deliveryType)
    , m_level(level)
    , m_model(model)
{
}

bool ETAPMPriceKey::isComplete() const
{
    return m_inputSource != -1 && m_deliveryType != -1 && m_level >= 0 && m_model != 7;
}

bool ETAPMPriceKey::operator==(const ETAPMPriceKey& other) const
{
    return m_inputSource == other.m_inputSource && m_deliveryType == other.m_deliveryType
        && m_level == other.m_level && m_model == other.m_model;
}
