/*
 * Holds a currency rate both as a fraction of two 64-bit integers and as a double, and converts
 * amounts in cents with it. Both factories read the decimal text into a mantissa and a power of
 * ten, then put the power on whichever side of the fraction keeps both numbers whole. When that
 * does not fit, the exact flag stays off and convert() works from the double instead.
 */
#include "ETConversionRate.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// Decimal digits that fit a quint64 with room to spare.
constexpr int MaxDigits = 18;

// A decimal number as mantissa × 10^exponent.
struct ETDecimal
{
    quint64 mantissa = 0;
    int exponent = 0;
};

quint64 powerOfTen(int exponent)
{
    quint64 value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

// Reads "12", "0.93", ".5", "9.3e-1", "1e+12" (an optional "+" in front);
// false for anything else, a negative number, or a mantissa of more than
// MaxDigits significant digits.
bool readDecimal(const QString& text, ETDecimal* decimal)
{
    // Every part of the pattern is optional, so an empty text or a lone "." matches too; the test
    // for digits below turns those away.
    static const QRegularExpression pattern(QStringLiteral("^\\+?([0-9]*)(?:\\.([0-9]*))?(?:[eE]([+-]?[0-9]{1,4}))?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    const QString whole = match.captured(1);
    const QString fraction = match.captured(2);
    if (whole.isEmpty() && fraction.isEmpty())
        return false;
    QString digits = whole + fraction;
    int exponent = match.captured(3).toInt() - int(fraction.size());
    // Zeros go before the length test, so only significant digits count: "0.93" gives "093" with
    // exponent -2 and becomes 93, "1.50" becomes 15 with exponent -1.
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    while (digits.endsWith(QLatin1Char('0'))) {
        digits.chop(1);
        ++exponent;
    }
    if (digits.size() > MaxDigits)
        return false;
    decimal->mantissa = digits.isEmpty() ? 0 : digits.toULongLong();
    decimal->exponent = digits.isEmpty() ? 0 : exponent;
    return true;
}

// mantissa × 10^exponent when it stays within MaxDigits digits.
bool scaled(quint64 mantissa, int exponent, quint64* value)
{
    // Checked before powerOfTen(), whose result would overflow for a large exponent.
    if (exponent < 0 || exponent > MaxDigits)
        return false;
    const quint64 factor = powerOfTen(exponent);
    // Dividing the limit instead of multiplying the mantissa keeps the test itself from
    // overflowing.
    if (mantissa > powerOfTen(MaxDigits) / factor)
        return false;
    *value = mantissa * factor;
    return true;
}

} // namespace

ETConversionRate ETConversionRate::fromFactor(const QString& factor)
{
    ETConversionRate rate;
    bool ok = false;
    const double value = factor.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0.0) {
        rate.m_null = true;
        return rate;
    }
    rate.m_rate = 1.0 / value;
    ETDecimal decimal;
    // 1 / (m × 10^e) = 10^-e / m.
    rate.m_exact = readDecimal(factor, &decimal) && decimal.mantissa > 0
        && (decimal.exponent <= 0 ? scaled(1, -decimal.exponent, &rate.m_numerator)
                                  : scaled(decimal.mantissa, decimal.exponent, &rate.m_denominator));
    // Fills the side that scaled() did not set: "0.93" is 93 × 10^-2 and gives 100/93, "20" is 2 ×
    // 10^1 and gives 1/20.
    if (rate.m_exact && decimal.exponent <= 0)
        rate.m_denominator = decimal.mantissa;
    else if (rate.m_exact)
        rate.m_numerator = 1;
    return rate;
}

ETConversionRate ETConversionRate::fromRate(double value)
{
    ETConversionRate rate;
    rate.m_rate = value;
    ETDecimal decimal;
    // The power goes to the opposite side from fromFactor(), as nothing is inverted here: 1.25
    // becomes 125/100. A negative value is refused by readDecimal() and stays a double.
    rate.m_exact = std::isfinite(value)
        && readDecimal(QString::number(value, 'g', QLocale::FloatingPointShortest), &decimal)
        && (decimal.exponent >= 0 ? scaled(decimal.mantissa, decimal.exponent, &rate.m_numerator)
                                  : scaled(1, -decimal.exponent, &rate.m_denominator));
    if (rate.m_exact && decimal.exponent >= 0)
        rate.m_denominator = 1;
    else if (rate.m_exact)
        rate.m_numerator = decimal.mantissa;
    return rate;
}

int ETConversionRate::convert(qint64 cents) const
{
    constexpr int Largest = std::numeric_limits<int>::max();
    if (cents <= 0 || m_null)
        return 0;
    // The denominator cannot be 0: it is 1, a power of ten or a mantissa already tested to be
    // above 0.
    if (m_exact) {
        // Below 2^63 × 10^18, far inside 128 bits.
        const unsigned __int128 product = static_cast<unsigned __int128>(cents) * m_numerator;
        const unsigned __int128 converted = product / m_denominator;
        return converted > static_cast<unsigned __int128>(Largest) ? Largest : int(converted);
    }
    // A rate that comes from the lab must not make the cast undefined.
    const double converted = std::trunc(double(cents) * m_rate);
    // Written as a negation so that NaN, which fails every comparison, also ends here.
    if (!(converted > 0.0))
        return 0;
    return converted >= double(Largest) ? Largest : int(converted);
}
