#pragma once

#include "ETConversionRate.h"
#include "ETOrderSource.h"
#include "ETOrderingDetailItem.h"
#include "ETSignOnOptions.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <map>
#include <memory>
#include <vector>

// The lab's ordering details of the edition, read from the master key
// account's "orderingdetails%1.xml": the pay methods with their credit cards
// and online transfer methods, the order sources (online or CD, collected at
// a shop or sent by post) with the pay methods each permits, the texts of
// the discount types, the currencies, the time of the last change and the
// sign-on options. The cart's order way, the order-source choice, the cart
// page, the wizard's payment screens, the order documents and the currency
// configuration read it. GUI thread only.
class ETOrderingDetails
{
public:
    // The one object, created on first use.
    static ETOrderingDetails* instance();

    // The kinds of pay-method lists: [0, 1, 2].
    static QList<int> kinds();
    // The entries of a list, in file order.
    QList<const ETOrderingDetailItem*> records(int kind) const;
    // The pay method of every pay-method entry, in file order, without 0.
    QList<int> payMethodIds() const;
    // The pay-method entries in file order, the entry 1 replaced by every
    // credit card and the entry 9 by every online transfer method.
    QList<const ETOrderingDetailItem*> expandedPayMethods() const;
    // The brand a card payment names: the customer's card type, else the
    // brand of the first credit card among the expanded pay methods.
    QString cardBrand(const QString& cardType) const;
    // The expanded pay methods that the order source permits.
    QList<const ETOrderingDetailItem*> permittedPayMethods(int inputSource, int deliveryType) const;
    // The pay methods the order source permits, in file order; empty for a
    // source the details do not list.
    QList<int> permittedPayMethodIds(int inputSource, int deliveryType) const;
    // The first permitted pay method, -1 when there is none.
    int firstPermittedPayMethod(int inputSource, int deliveryType) const;
    // The pay method the order wizard's choice starts with for the order
    // source: that of the last pay method it offers (its options are
    // permittedPayMethods()); the first permitted id when it offers none,
    // -1 when nothing is permitted.
    int preselectedPayMethod(int inputSource, int deliveryType) const;
    // Whether the order source permits any pay method; delivery type -1
    // asks for either delivery of the input source.
    bool isOrderSourceAvailable(int inputSource, int deliveryType) const;
    bool canOnlineMailOrder() const { return isOrderSourceAvailable(0, 1); }
    bool canOnlinePOS() const { return isOrderSourceAvailable(0, 0); }
    bool canCDMailOrder() const { return isOrderSourceAvailable(1, 1); }
    bool canCDPOS() const { return isOrderSourceAvailable(1, 0); }
    // The order sources the details list, ordered by input source, then
    // delivery type (also those that permit no pay method).
    QList<ETOrderSource> orderSources() const { return m_permitted.keys(); }
    // Some listed order source is a collection at a shop.
    bool hasPickUpOrderSource() const;
    // The first entry, pay methods before credit cards before transfer
    // methods, whose name begins the text; null when none does.
    const ETOrderingDetailItem* recordForText(const QString& text) const;
    // The id of the country of that name in the details' country list
    // ("countries", entries with "id" and "name"); empty when none has it.
    QString countryId(const QString& name) const;

    // ISO code of the main currency; the application configuration's
    // currency (or "EUR") when the details name none.
    QString currency() const { return m_currency; }
    // ISO code of the second currency; a null text when there is none.
    QString secondCurrency() const { return m_secondCurrency; }
    // Factor from the main into the second currency; 1.0 without one.
    double conversionRate() const { return m_conversionRate.toDouble(); }
    // Cents of the main currency (0 or more) in cents of the second one:
    // times the rate, computed exactly and truncated toward zero.
    int toSecondCurrency(qint64 cents) const { return m_conversionRate.convert(cents); }
    const ETSignOnOptions& signOnOptions() const { return m_signOnOptions; }
    // When the lab last changed the details; 26 May 1970 09:30 when the
    // file names no valid time.
    QDateTime lastChange() const { return m_lastChange; }

    // Texts of a discount type (the discount model number: 2 packages, 1
    // everything else): the count format of a bill row ("%1" the count) and
    // the package format ("%1" the package size, "%2" the article name).
    // Empty for a type without text.
    QString singleDescription(int discountType) const { return m_singleDescriptions.value(discountType); }
    QString groupDescription(int discountType) const { return m_groupDescriptions.value(discountType); }
    void setSingleDescription(int discountType, const QString& text) { m_singleDescriptions.insert(discountType, text); }
    void setGroupDescription(int discountType, const QString& text) { m_groupDescriptions.insert(discountType, text); }

    // Reads the master key account's "orderingdetails%1.xml" again: the
    // lists and the order sources are replaced (none when the file cannot
    // be read); discount types and currencies the file does not name keep
    // their texts.
    void load();
    // How often the details were read: records handed out before a load are
    // gone after it, even where a new record has the same address.
    int loadCount() const { return m_loadCount; }

    void setCurrency(const QString& isoCode) { m_currency = isoCode; }
    void setSecondCurrency(const QString& isoCode) { m_secondCurrency = isoCode; }
    void setConversionRate(double rate) { m_conversionRate = ETConversionRate::fromRate(rate); }
    // The rate for the lab's factor of the second currency (1 / factor);
    // false, and the rate unchanged, when the factor is no number above 0.
    bool setConversionFactor(const QString& factor);
    void setSignOnOptions(const ETSignOnOptions& options) { m_signOnOptions = options; }
    // Lists exactly these order sources, each permitting the pay method 0
    // (an edition or a test that sets its order ways directly).
    void setOrderSources(const QList<ETOrderSource>& sources);
    void setPermittedPayMethods(const ETOrderSource& source, const QList<int>& payMethods);

private:
    ETOrderingDetails();
    ETOrderingDetails(const ETOrderingDetails&) = delete;
    ETOrderingDetails& operator=(const ETOrderingDetails&) = delete;

    void loadIcons();

    std::map<int, std::vector<std::unique_ptr<ETOrderingDetailItem>>> m_lists;
    QMap<QString, QString> m_icons;
    QMap<ETOrderSource, QList<int>> m_permitted;
    // (id, name) per country, in file order.
    QList<QPair<QString, QString>> m_countries;
    QString m_currency;
    QString m_secondCurrency;
    ETConversionRate m_conversionRate;
    QDateTime m_lastChange;
    ETSignOnOptions m_signOnOptions;
    QMap<int, QString> m_singleDescriptions;
    QMap<int, QString> m_groupDescriptions;
    int m_loadCount = 0;
};
