#pragma once

#include "ETSignOnOptions.h"

#include <QString>

// The lab's ordering details of the key account: for now the currencies
// (main currency, optional second currency and the conversion factor from
// the main into the second one) and the sign-on options.
class ETOrderingDetails
{
public:
    // The one object, created on first use.
    static ETOrderingDetails* instance();

    // ISO code of the main currency; the application configuration's
    // currency (or "EUR") when the details name none.
    QString currency() const { return m_currency; }
    // ISO code of the second currency; a null text when there is none.
    QString secondCurrency() const { return m_secondCurrency; }
    // Factor from the main into the second currency; 1.0 without one.
    double conversionRate() const { return m_conversionRate; }
    const ETSignOnOptions& signOnOptions() const { return m_signOnOptions; }

    void setCurrency(const QString& isoCode) { m_currency = isoCode; }
    void setSecondCurrency(const QString& isoCode) { m_secondCurrency = isoCode; }
    void setConversionRate(double rate) { m_conversionRate = rate; }
    void setSignOnOptions(const ETSignOnOptions& options) { m_signOnOptions = options; }

private:
    ETOrderingDetails();
    ETOrderingDetails(const ETOrderingDetails&) = delete;
    ETOrderingDetails& operator=(const ETOrderingDetails&) = delete;

    QString m_currency;
    QString m_secondCurrency;
    double m_conversionRate = 1.0;
    ETSignOnOptions m_signOnOptions;
};
