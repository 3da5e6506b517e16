#pragma once

#include "ETOrderSource.h"
#include "ETSignOnOptions.h"

#include <QList>
#include <QMap>
#include <QString>

// The lab's ordering details of the key account: for now the currencies
// (main currency, optional second currency and the conversion factor from
// the main into the second one), the texts of the discount types, the
// sign-on options and the order sources that the lab offers.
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

    // Texts of a discount type (the discount model number: 2 packages, 1
    // everything else): the count format of a bill row ("%1" the count) and
    // the package format ("%1" the package size, "%2" the article name).
    // Empty for a type without text.
    QString singleDescription(int discountType) const { return m_singleDescriptions.value(discountType); }
    QString groupDescription(int discountType) const { return m_groupDescriptions.value(discountType); }
    void setSingleDescription(int discountType, const QString& text) { m_singleDescriptions.insert(discountType, text); }
    void setGroupDescription(int discountType, const QString& text) { m_groupDescriptions.insert(discountType, text); }

    // Reads the discount types, the currencies and the order sources of the
    // master key account's "orderingdetails%1.xml" again; discount types
    // and currencies the file does not name keep their texts, the order
    // sources are replaced (none when the file cannot be read).
    void load();

    void setCurrency(const QString& isoCode) { m_currency = isoCode; }
    void setSecondCurrency(const QString& isoCode) { m_secondCurrency = isoCode; }
    void setConversionRate(double rate) { m_conversionRate = rate; }
    void setSignOnOptions(const ETSignOnOptions& options) { m_signOnOptions = options; }

    // The order sources the details list, each once, ordered by input
    // source, then delivery type.
    QList<ETOrderSource> orderSources() const { return m_orderSources; }
    void setOrderSources(const QList<ETOrderSource>& sources);
    // Whether an order may be delivered to a store: some listed order
    // source has the delivery type 0.
    bool offersStoreDelivery() const;
    // Whether the details list the order source (input source 0 online, 1
    // CD; delivery type 0 at a shop, 1 by post).
    bool offersOrderSource(int inputSource, int deliveryType) const;
    // Non-zero when the order way is offered: the number of listed entries
    // of that order source.
    int canCDMailOrder() const { return orderSourceEntries(1, 1); }
    int canCDPOS() const { return orderSourceEntries(1, 0); }
    int canOnlineMailOrder() const { return orderSourceEntries(0, 1); }
    int canOnlinePOS() const { return orderSourceEntries(0, 0); }

private:
    ETOrderingDetails();
    int orderSourceEntries(int inputSource, int deliveryType) const;
    ETOrderingDetails(const ETOrderingDetails&) = delete;
    ETOrderingDetails& operator=(const ETOrderingDetails&) = delete;

    QString m_currency;
    QString m_secondCurrency;
    double m_conversionRate = 1.0;
    ETSignOnOptions m_signOnOptions;
    QMap<int, QString> m_singleDescriptions;
    QMap<int, QString> m_groupDescriptions;
    QList<ETOrderSource> m_orderSources;
};
