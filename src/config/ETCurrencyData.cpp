/*
 * Reads one currency record from its XML element and writes amounts and symbols in that currency's
 * style. Missing children read as empty texts, for which the getters put in a comma or the short
 * name, so a sparse record can still be formatted. The digits are cut from whole cents by integer
 * division.
 */
#include "ETCurrencyData.h"

#include "ETOrderingDetails.h"

#include <QtGlobal>

namespace {

QString childText(const QDomElement& element, const QString& name)
{
    return element.firstChildElement(name).text();
}

} // namespace

ETCurrencyData::ETCurrencyData()
    : m_shortName(QStringLiteral("\u20AC"))
    , m_longName(QStringLiteral("Euro"))
    , m_name(QStringLiteral("Euro"))
    , m_symbol(QStringLiteral("&euro;"))
    , m_isoCode(QStringLiteral("EUR"))
    , m_decimalSeparator(QStringLiteral(","))
    , m_symbolInFront(false)
{
}

ETCurrencyData::ETCurrencyData(const QDomElement& element)
    : m_shortName(childText(element, QStringLiteral("short")))
    , m_longName(childText(element, QStringLiteral("long")))
    , m_name(childText(element, QStringLiteral("name")))
    , m_symbol(childText(element, QStringLiteral("symbol")))
    , m_isoCode(element.attribute(QStringLiteral("isocode")))
    , m_decimalSeparator(childText(element, QStringLiteral("decimalsep")))
    , m_symbolInFront(childText(element, QStringLiteral("symbolinfront")).toLower() == QLatin1String("true"))
{
    // Needs the ISO code, so it runs after the initialisers. For four codes it replaces whatever
    // short name the file gave.
    fixShortName();
}

void ETCurrencyData::fixShortName()
{
    // The short names of these currencies need characters that the files
    // of older editions could not carry.
    if (m_isoCode == QLatin1String("EUR"))
        m_shortName = QStringLiteral("\u20AC");
    else if (m_isoCode == QLatin1String("CZK"))
        m_shortName = QStringLiteral("K\u010D");
    else if (m_isoCode == QLatin1String("GBP"))
        m_shortName = QStringLiteral("\u00A3");
    else if (m_isoCode == QLatin1String("PLN"))
        m_shortName = QStringLiteral("Z\u0142");
}

QString ETCurrencyData::decimalSeparator() const
{
    return m_decimalSeparator.isEmpty() ? QStringLiteral(",") : m_decimalSeparator;
}

QString ETCurrencyData::displaySymbol() const
{
    return m_symbol.isEmpty() ? m_shortName : m_symbol;
}

QString ETCurrencyData::htmlSymbol() const
{
    // These two ignore the symbol in the file. ETCurrencyConfig::formatPrice searches for exactly
    // these texts when it makes plain text.
    if (m_isoCode == QLatin1String("EUR"))
        return QStringLiteral("&euro;");
    if (m_isoCode == QLatin1String("GBP"))
        return QStringLiteral("&pound;");
    return displaySymbol();
}

QString ETCurrencyData::format(int cents, bool convert) const
{
    // In 64 bits the smallest int can be negated without overflow.
    qint64 amount = cents;
    QString sign;
    if (amount < 0) {
        // The sign is kept apart because -5 / 100 is 0 and would lose it; -5 cents give "-0,05".
        sign = QStringLiteral("-");
        amount = -amount;
    }
    if (convert)
        amount = ETOrderingDetails::instance()->toSecondCurrency(amount);
    // The cents are padded to two digits: 1205 splits into 12 and 5 and becomes "12,05".
    return QStringLiteral("%1%2%3%4")
        .arg(sign)
        .arg(amount / 100)
        .arg(decimalSeparator())
        .arg(amount % 100, 2, 10, QLatin1Char('0'));
}
