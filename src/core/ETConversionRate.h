#pragma once

#include <QString>
#include <QtGlobal>

// The rate from the main into the second currency, kept as an exact
// fraction of the decimal numbers it was given as, so that an amount in
// cents is converted without the rounding of a binary fraction: 465 cents at
// the lab's factor 0.93 are exactly 500, where 465 × (1 / 0.93) computed in
// doubles gives 499.99… and showed one cent too little. The one rounding is
// the truncation of the converted cents. A rate that has no exact decimal
// form (a factor of more than 18 digits, an exponent out of range) is
// computed in doubles.
class ETConversionRate
{
public:
    // The rate 1.
    ETConversionRate() = default;

    // The rate for the lab's factor (one unit of the second currency costs
    // the factor in the main currency): 1 divided by the factor. Null when
    // the text is not a number greater than 0.
    static ETConversionRate fromFactor(const QString& factor);
    // The rate itself, as a number (the shortest decimal that reads back as
    // the same double is taken as exact).
    static ETConversionRate fromRate(double rate);

    bool isNull() const { return m_null; }
    double toDouble() const { return m_rate; }

    // The cents (0 or more) times the rate, truncated toward zero, within 0
    // and the largest int.
    int convert(qint64 cents) const;

private:
    bool m_null = false;
    bool m_exact = true;
    // rate = numerator / denominator when exact.
    quint64 m_numerator = 1;
    quint64 m_denominator = 1;
    double m_rate = 1.0;
};
