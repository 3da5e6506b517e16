/*
 * Implements the key under which prices are stored and looked up, with its comparison, its pattern
 * match and its remembered hash. Each change to a number drops the hash, which is worked out again
 * at the next request. Equality and order treat the wildcards as plain numbers; only matches gives
 * them their meaning.
 */
#include "ETAPMPriceKey.h"

#include <QHashFunctions>
#include <QtGlobal>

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

// Written by hand because std::atomic cannot be copied; the copy's hash starts as not computed.
ETAPMPriceKey::ETAPMPriceKey(const ETAPMPriceKey& other)
    : m_inputSource(other.m_inputSource)
    , m_deliveryType(other.m_deliveryType)
    , m_level(other.m_level)
    , m_model(other.m_model)
{
}

ETAPMPriceKey& ETAPMPriceKey::operator=(const ETAPMPriceKey& other)
{
    if (this != &other) {
        m_inputSource = other.m_inputSource;
        m_deliveryType = other.m_deliveryType;
        m_level = other.m_level;
        m_model = other.m_model;
        forgetHash();
    }
    return *this;
}

void ETAPMPriceKey::setInputSource(int inputSource)
{
    forgetHash();
    m_inputSource = inputSource;
}

void ETAPMPriceKey::setDeliveryType(int deliveryType)
{
    forgetHash();
    m_deliveryType = deliveryType;
}

void ETAPMPriceKey::setLevel(int level)
{
    forgetHash();
    m_level = level;
}

void ETAPMPriceKey::setModel(int model)
{
    forgetHash();
    m_model = model;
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

// Each number gets its own decimal places: input source 1, delivery type 0, level 2 and model 3
// give 1000203. The order by fields holds while delivery type, level and model stay between 0 and
// 99.
qint64 ETAPMPriceKey::orderValue() const
{
    // Computed wide so that odd numbers from a file cannot overflow.
    return qint64(m_inputSource) * 1000000 + qint64(m_deliveryType) * 10000 + qint64(m_level) * 100 + m_model;
}

bool ETAPMPriceKey::operator<(const ETAPMPriceKey& other) const
{
    return orderValue() < other.orderValue();
}

// Only the wildcards of this key count, so the test is one-sided: (0, -1, -1, 7) matches (0, 1, 2,
// 3), but not the other way round.
bool ETAPMPriceKey::matches(const ETAPMPriceKey& key) const
{
    return (m_inputSource == -1 || m_inputSource == key.m_inputSource)
        && (m_deliveryType == -1 || m_deliveryType == key.m_deliveryType)
        && (m_level == -1 || m_level == key.m_level) && (m_model == 7 || m_model == key.m_model);
}

unsigned int ETAPMPriceKey::hash() const
{
    Q_ASSERT_X(isComplete(), "ETAPMPriceKey::hash", "an incomplete price key must not be hashed");
    // Relaxed order is enough: threads that compute the hash at the same time reach the same
    // value, and no other data depends on it. The 64-bit store leaves -1 free as a mark that no
    // 32-bit hash can equal.
    const qint64 cached = m_hash.load(std::memory_order_relaxed);
    if (cached >= 0)
        return static_cast<unsigned int>(cached);
    const auto value = static_cast<unsigned int>(qHash(toString(), 0));
    m_hash.store(qint64(value), std::memory_order_relaxed);
    return value;
}

QString ETAPMPriceKey::toString() const
{
    return QStringLiteral("%1-%2-%3-%4").arg(m_inputSource).arg(m_deliveryType).arg(m_level).arg(m_model);
}

QString ETAPMPriceKey::debugText() const
{
    return QStringLiteral("(IS: %1, PY: %2, Level: %3, Model: %4)")
        .arg(m_inputSource)
        .arg(m_deliveryType)
        .arg(m_level)
        .arg(m_model);
}

size_t qHash(const ETAPMPriceKey& key, size_t seed) noexcept
{
    // The seed is mixed in after the remembered hash, so one stored value serves tables with
    // different seeds.
    return qHash(key.hash(), seed);
}
