#pragma once

#include <QMetaType>
#include <QString>

#include <atomic>
#include <cstddef>

// The key of every price look-up: the order way (input source: 0 online
// order, 1 order on CD; delivery type), the discount level (0 base price,
// 1 and up quantity or order-value steps) and the discount model (1 to 4;
// 5 a combined transfer price and 7 "no model" in bill lines; 6 a model
// letter no other model takes). -1, and model 7, stand for any value.
//
// Prices are stored under complete keys only; callers outside the price
// engine hold keys with wildcards (the cart's order way with any level and
// model) and the engine fills in level and model while it searches. A small
// value type, copied by value and passed in queued signals.
class ETAPMPriceKey
{
public:
    // Matches everything: (-1, -1, -1, 7).
    ETAPMPriceKey() = default;
    // An order way with any level and any model.
    ETAPMPriceKey(int inputSource, int deliveryType);
    ETAPMPriceKey(int inputSource, int deliveryType, int level, int model);
    // Copies take the four numbers, never the remembered hash.
    ETAPMPriceKey(const ETAPMPriceKey& other);
    ETAPMPriceKey& operator=(const ETAPMPriceKey& other);

    int inputSource() const { return m_inputSource; }
    int deliveryType() const { return m_deliveryType; }
    int level() const { return m_level; }
    int model() const { return m_model; }

    // Every setter forgets the remembered hash.
    void setInputSource(int inputSource);
    void setDeliveryType(int deliveryType);
    void setLevel(int level);
    void setModel(int model);

    // Input source and delivery type given, level 0 or more, a model other
    // than 7. Only complete keys may be stored and hashed.
    bool isComplete() const;

    // All four numbers equal (wildcards compare as plain numbers).
    bool operator==(const ETAPMPriceKey& other) const;
    bool operator!=(const ETAPMPriceKey& other) const { return !(*this == other); }
    // By input source, delivery type, level and model (the sort of the
    // price-list dump).
    bool operator<(const ETAPMPriceKey& other) const;

    // This key taken as a pattern: each of input source, delivery type and
    // level is -1 or equal to the key's, and the model is 7 or equal.
    bool matches(const ETAPMPriceKey& key) const;

    // Hash of a complete key, computed from its text form and remembered
    // until a field changes.
    unsigned int hash() const;

    // "%1-%2-%3-%4" of the four numbers.
    QString toString() const;
    // "(IS: %1, PY: %2, Level: %3, Model: %4)" for debug lines.
    QString debugText() const;

private:
    qint64 orderValue() const;
    void forgetHash() { m_hash.store(-1, std::memory_order_relaxed); }

    // -1: not computed yet; otherwise the 32-bit hash.
    mutable std::atomic<qint64> m_hash {-1};
    int m_inputSource = -1;
    int m_deliveryType = -1;
    int m_level = -1;
    int m_model = 7;
};

// For hash tables keyed by price keys; the key must be complete.
size_t qHash(const ETAPMPriceKey& key, size_t seed = 0) noexcept;

Q_DECLARE_METATYPE(ETAPMPriceKey)
