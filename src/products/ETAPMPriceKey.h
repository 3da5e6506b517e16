#pragma once

// The key of every price look-up: order way (input source and delivery
// type), discount level and discount model. -1 (and model 7) mean "any".
// A small value type, copied by value.
class ETAPMPriceKey
{
public:
    ETAPMPriceKey() = default;
    ETAPMPriceKey(int inputSource, int deliveryType);
    ETAPMPriceKey(int inputSource, int deliveryType, int level, int model);

    int inputSource() const { return m_inputSource; }
    int deliveryType() const { return m_deliveryType; }
    int level() const { return m_level; }
    int model() const { return m_model; }

    void setInputSource(int inputSource) { m_inputSource = inputSource; }
    void setDeliveryType(int deliveryType) { m_deliveryType = deliveryType; }
    void setLevel(int level) { m_level = level; }
    void setModel(int model) { m_model = model; }

    bool isComplete() const;
    bool operator==(const ETAPMPriceKey& other) const;
    bool operator!=(const ETAPMPriceKey& other) const { return !(*this == other); }

private:
    int m_inputSource = -1;
    int m_deliveryType = -1;
    int m_level = -1;
    int m_model = 7;
};
