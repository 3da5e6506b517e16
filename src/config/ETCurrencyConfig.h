#pragma once

#include "ETCurrencyData.h"
#include "ETXMLConfig.h"

#include <map>

#include <memory>

// The currencies of "currencies.xml" (no fallback to "default.xml") and the
// price texts made from integer cent amounts. The main and the optional
// second currency are the ones the ordering details name.
class ETCurrencyConfig : public ETXMLConfig
{
public:
    static ETCurrencyConfig* instance();

    // The record of an ISO code. A code the file does not define (it comes
    // from the lab's replies) gives a warning and the built-in Euro record.
    const ETCurrencyData* currencyByISOCode(const QString& isoCode) const;
    // second false: the main currency, fixed on the first call; second
    // true: the ordering details' second currency, looked up on every call.
    const ETCurrencyData* currency(bool second = false);
    // The display symbol of the main currency, or of the second one when
    // asked for and the ordering details name one.
    QString currencySymbol(bool second = false);
    // The amount without symbol; empty for a negative amount.
    QString formatAmount(int cents, bool second = false);
    // The amount with symbol, as HTML or plain text; empty for a negative
    // amount.
    QString formatPrice(int cents, bool html, bool second = false);

private:
    ETCurrencyConfig();

    // The currency and the (converted) amount that formatAmount and
    // formatPrice show.
    const ETCurrencyData* currencyForAmount(int& cents, bool second);

    std::map<QString, std::unique_ptr<ETCurrencyData>> m_currencies;
    ETCurrencyData m_defaultCurrency;
    const ETCurrencyData* m_mainCurrency = nullptr;
};
