/*
 * Turns integer cent amounts into price texts, in the main currency or in the second one when the
 * ordering details name it. The constructor fills the map of records once, and lookups hand out
 * pointers into it. Both format methods go through currencyForAmount, which picks the record and
 * converts the amount, and then leave the digits to ETCurrencyData. The main currency is kept
 * after its first lookup, so the ordering details must be ready before that.
 */
#include "ETCurrencyConfig.h"

#include "ETOrderingDetails.h"

#include <QCoreApplication>

ETCurrencyConfig* ETCurrencyConfig::instance()
{
    static ETCurrencyConfig* config = new ETCurrencyConfig();
    return config;
}

ETCurrencyConfig::ETCurrencyConfig()
    : ETXMLConfig(QStringLiteral("currencies.xml"), false)
{
    for (QDomElement element = rootElement().firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        auto record = std::make_unique<ETCurrencyData>(element);
        const QString isoCode = record->isoCode();
        // A later record with the same code replaces the earlier one.
        m_currencies[isoCode] = std::move(record);
    }
    if (m_currencies.empty()) {
        qWarning("no currencies defined, building default entry");
        m_currencies[QStringLiteral("EUR")] = std::make_unique<ETCurrencyData>();
    }
}

// The record belongs to this object. The map is filled only in the constructor, so callers may
// keep the pointer.
const ETCurrencyData* ETCurrencyConfig::currencyByISOCode(const QString& isoCode) const
{
    const auto it = m_currencies.find(isoCode);
    if (it != m_currencies.end())
        return it->second.get();
    qWarning().noquote() << QStringLiteral("ETCurrencyConfig::currencyByISOCode unknown currency: '%1', using %2")
                                .arg(isoCode, m_defaultCurrency.isoCode());
    return &m_defaultCurrency;
}

const ETCurrencyData* ETCurrencyConfig::currency(bool second)
{
    if (second)
        return currencyByISOCode(ETOrderingDetails::instance()->secondCurrency());
    if (!m_mainCurrency)
        m_mainCurrency = currencyByISOCode(ETOrderingDetails::instance()->currency());
    return m_mainCurrency;
}

QString ETCurrencyConfig::currencySymbol(bool second)
{
    // An empty second code falls back to the main currency here instead of being looked up as a
    // code.
    const bool useSecond = second && !ETOrderingDetails::instance()->secondCurrency().isEmpty();
    return currency(useSecond)->displaySymbol();
}

// Overwrites cents with the converted amount. Callers must then format with convert false, or the
// factor would be applied twice.
const ETCurrencyData* ETCurrencyConfig::currencyForAmount(int& cents, bool second)
{
    ETOrderingDetails* details = ETOrderingDetails::instance();
    if (second && !details->secondCurrency().isEmpty()) {
        cents = details->toSecondCurrency(cents);
        return currency(true);
    }
    return currency(false);
}

QString ETCurrencyConfig::formatAmount(int cents, bool second)
{
    if (cents < 0)
        return QString();
    const ETCurrencyData* data = currencyForAmount(cents, second);
    return data->format(cents, false);
}

QString ETCurrencyConfig::formatPrice(int cents, bool html, bool second)
{
    if (cents < 0)
        return QString();
    const ETCurrencyData* data = currencyForAmount(cents, second);
    const QString amount = data->format(cents, false);
    QString text = data->symbolInFront() ? data->htmlSymbol() + QLatin1Char(' ') + amount
                                         : amount + QLatin1Char(' ') + data->htmlSymbol();
    // Plain text needs the entities replaced: 1250 cents in the built-in Euro are "12,50 &euro;"
    // up to here and "12,50 Euro" afterwards.
    if (!html) {
        text.replace(QStringLiteral("&euro;"), QStringLiteral("Euro"));
        text.replace(QStringLiteral("&pound;"), QStringLiteral("\u00A3"));
        // The blank before the symbol stays in front of the currency name.
        text.replace(QStringLiteral(" Z&#322;"), QLatin1Char(' ') + QCoreApplication::translate("QObject", "Zloty"));
        text.replace(QStringLiteral(" K&#269;"),
                     QLatin1Char(' ') + QCoreApplication::translate("QObject", "Ceska koruna"));
    }
    return text;
}
