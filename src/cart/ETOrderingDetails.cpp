/*
 * Reads the ordering details from XML and answers which pay methods each order source permits.
 * load() fills the pay-method lists first, because an order source without pay methods of its own
 * may take its ids from them. The queries then combine two stores: m_lists owns the records, and
 * m_permitted holds plain ids per order source. Both are replaced by each load, so record pointers
 * handed out earlier become invalid.
 */
#include "ETOrderingDetails.h"

#include "ETApplicationConfig.h"
#include "ETKeyAccountManager.h"
#include "ETLogInfo.h"
#include "ETPlatformIndependent.h"
#include "ETXMLFileReaders.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>

namespace {

// The pay methods the program can order with, as bits of the ids below 16:
// 0-3, 8-10, 12, 14 and 15.
constexpr unsigned kKnownPayMethods = 0xd70fU;

// The range test must come first, since shifting by a negative or too large count is undefined. Id
// 9 tests bit 0x200, which is set in 0xd70f; id 11 tests 0x800, which is not.
bool isKnownPayMethod(int id)
{
    return id >= 0 && id < 16 && (kKnownPayMethods & (1U << unsigned(id))) != 0;
}

const char* listElementName(int kind)
{
    switch (kind) {
    case ETOrderingDetailItem::CreditCard:
        return "credit_cards";
    case ETOrderingDetailItem::TransferMethod:
        return "online_transfer_methods";
    default:
        return "pay_methods";
    }
}

QDateTime noLastChange()
{
    return QDateTime(QDate(1970, 5, 26), QTime(9, 30));
}

} // namespace

ETOrderingDetails* ETOrderingDetails::instance()
{
    // The object is created once and not deleted, so references to it hold until the program ends.
    // Its constructor runs load(), so nothing called from there may ask for instance() again.
    static ETOrderingDetails* details = new ETOrderingDetails();
    return details;
}

ETOrderingDetails::ETOrderingDetails()
    : m_lastChange(noLastChange())
{
    // Without a currency of their own the details use the edition's.
    m_currency = ETApplicationConfig::instance()->currency();
    if (m_currency.isEmpty())
        m_currency = QStringLiteral("EUR");
    // The icons must be there before load(), which copies each icon file into its record by name.
    loadIcons();
    // The details hold what the file says from the start: the cart page,
    // built at start, offers the order ways they permit.
    load();
}

void ETOrderingDetails::loadIcons()
{
    m_icons.clear();
    QFile file(ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/payment/filenames.xml"), false));
    // A missing or malformed icon list is no error: the map stays empty and the records simply
    // carry no icon.
    if (!file.open(QIODevice::ReadOnly))
        return;
    QDomDocument document;
    if (!document.setContent(&file))
        return;
    const QDomElement root = document.documentElement();
    for (QDomElement method = root.firstChildElement(QStringLiteral("method")); !method.isNull();
         method = method.nextSiblingElement(QStringLiteral("method")))
        m_icons.insert(method.attribute(QStringLiteral("name")), method.attribute(QStringLiteral("icon")));
}

QList<int> ETOrderingDetails::kinds()
{
    return {ETOrderingDetailItem::PayMethod, ETOrderingDetailItem::CreditCard, ETOrderingDetailItem::TransferMethod};
}

// The pointers still belong to m_lists. A caller that keeps them must compare loadCount() before
// using them again.
QList<const ETOrderingDetailItem*> ETOrderingDetails::records(int kind) const
{
    QList<const ETOrderingDetailItem*> result;
    const auto list = m_lists.find(kind);
    if (list == m_lists.end())
        return result;
    for (const auto& record : list->second)
        result.append(record.get());
    return result;
}

QList<int> ETOrderingDetails::payMethodIds() const
{
    QList<int> ids;
    for (const ETOrderingDetailItem* record : records(ETOrderingDetailItem::PayMethod)) {
        // Leaving out 0 keeps payment at the shop from being permitted for a post delivery that
        // lists no pay methods of its own.
        if (record->payMethodId() != 0)
            ids.append(record->payMethodId());
    }
    return ids;
}

// An entry 1 or 9 whose own list is empty disappears. Entries 3, 1, 9 with two cards and one
// transfer method give four records: 3, both cards, the transfer method.
QList<const ETOrderingDetailItem*> ETOrderingDetails::expandedPayMethods() const
{
    QList<const ETOrderingDetailItem*> expanded;
    for (const ETOrderingDetailItem* record : records(ETOrderingDetailItem::PayMethod)) {
        if (record->id == 1)
            expanded += records(ETOrderingDetailItem::CreditCard);
        else if (record->id == 9)
            expanded += records(ETOrderingDetailItem::TransferMethod);
        else
            expanded.append(record);
    }
    return expanded;
}

QString ETOrderingDetails::cardBrand(const QString& cardType) const
{
    if (!cardType.isEmpty())
        return cardType;
    // The first card counts only if the pay methods include the entry 1, since the cards enter the
    // expanded list through it.
    for (const ETOrderingDetailItem* item : expandedPayMethods()) {
        if (item->kind == ETOrderingDetailItem::CreditCard)
            return item->brand;
    }
    return QString();
}

QList<const ETOrderingDetailItem*> ETOrderingDetails::permittedPayMethods(int inputSource, int deliveryType) const
{
    const QList<int> permitted = permittedPayMethodIds(inputSource, deliveryType);
    QList<const ETOrderingDetailItem*> result;
    // The result follows the order of the pay-method list, not that of the permitted ids. A
    // permitted id 1 lets in every expanded credit card, because each of them reports pay method
    // 1.
    for (const ETOrderingDetailItem* record : expandedPayMethods()) {
        if (permitted.contains(record->payMethodId()))
            result.append(record);
    }
    return result;
}

QList<int> ETOrderingDetails::permittedPayMethodIds(int inputSource, int deliveryType) const
{
    // value() gives an empty list for an unlisted source, so callers cannot tell it here from a
    // listed one that permits nothing.
    return m_permitted.value(ETOrderSource{inputSource, deliveryType});
}

int ETOrderingDetails::firstPermittedPayMethod(int inputSource, int deliveryType) const
{
    const QList<int> permitted = permittedPayMethodIds(inputSource, deliveryType);
    return permitted.isEmpty() ? -1 : permitted.first();
}

int ETOrderingDetails::preselectedPayMethod(int inputSource, int deliveryType) const
{
    // With entries 3 and 1, one card and permitted ids 1 and 3, the offer is 3, then the card, so
    // the choice starts with 1. If only 0 is permitted and the list has no entry 0, nothing is
    // offered and the fallback returns 0.
    const QList<const ETOrderingDetailItem*> offered = permittedPayMethods(inputSource, deliveryType);
    if (!offered.isEmpty())
        return offered.last()->payMethodId();
    return firstPermittedPayMethod(inputSource, deliveryType);
}

bool ETOrderingDetails::isOrderSourceAvailable(int inputSource, int deliveryType) const
{
    if (deliveryType == -1)
        return !permittedPayMethodIds(inputSource, 1).isEmpty() || !permittedPayMethodIds(inputSource, 0).isEmpty();
    return !permittedPayMethodIds(inputSource, deliveryType).isEmpty();
}

bool ETOrderingDetails::hasPickUpOrderSource() const
{
    // This looks at the keys alone, so a pick-up source that permits no pay method counts here,
    // though isOrderSourceAvailable() denies it.
    for (auto it = m_permitted.cbegin(); it != m_permitted.cend(); ++it) {
        if (it.key().deliveryType == 0)
            return true;
    }
    return false;
}

const ETOrderingDetailItem* ETOrderingDetails::recordForText(const QString& text) const
{
    // The text may go on after the name. Where one name begins another, the earlier entry wins:
    // with "Card" listed before "Card Plus", the text "Card Plus" finds "Card".
    for (int kind : kinds()) {
        for (const ETOrderingDetailItem* record : records(kind)) {
            if (text.startsWith(record->name))
                return record;
        }
    }
    return nullptr;
}

QString ETOrderingDetails::countryId(const QString& name) const
{
    if (name.isEmpty())
        return QString();
    // The name must match exactly, including case; of two countries with the same name the first
    // in the file is taken.
    for (const auto& country : m_countries) {
        if (country.second == name)
            return country.first;
    }
    return QString();
}

bool ETOrderingDetails::setConversionFactor(const QString& factor)
{
    // The new rate is tested before it is stored, so a bad factor leaves the old one in force.
    const ETConversionRate rate = ETConversionRate::fromFactor(factor);
    if (rate.isNull())
        return false;
    m_conversionRate = rate;
    return true;
}

void ETOrderingDetails::setOrderSources(const QList<ETOrderSource>& sources)
{
    // Sources set here, like those of setPermittedPayMethods(), last until the next load(), which
    // clears the map again.
    m_permitted.clear();
    for (const ETOrderSource& source : sources)
        m_permitted.insert(source, {0});
}

void ETOrderingDetails::setPermittedPayMethods(const ETOrderSource& source, const QList<int>& payMethods)
{
    // This replaces the source's list or adds the source. With an empty list the source stays
    // listed but is not available.
    m_permitted.insert(source, payMethods);
}

void ETOrderingDetails::load()
{
    const QString fileName =
        QStringLiteral("orderingdetails%1.xml").arg(ETKeyAccountManager::instance()->masterKeyAccount());
    const QFileInfo file(ETPlatformIndependent::instance()->resourcePath(fileName, false));
    // If no root element comes back, every search below it yields a null element and the loops do
    // not run, so the lists, order sources and countries end up empty.
    const QDomElement root = readXmlFile(file);
    // Counted even when nothing could be read, because the old records are destroyed below in
    // either case.
    ++m_loadCount;

    for (int kind : kinds()) {
        auto& list = m_lists[kind];
        list.clear();
        const QDomElement element = root.firstChildElement(QLatin1String(listElementName(kind)));
        // The tag names of the entries are not checked; each child element of the list becomes a
        // candidate.
        for (QDomElement entry = element.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
            auto record = std::make_unique<ETOrderingDetailItem>();
            record->name = entry.attribute(QStringLiteral("name"));
            record->brand = entry.attribute(QStringLiteral("brand"));
            record->blockable = entry.attribute(QStringLiteral("blockable")) == QLatin1String("yes");
            record->id = entry.attribute(QStringLiteral("id")).toInt();
            // Any non-empty text sets this flag, whereas blockable needs exactly "yes".
            record->additionalField = !entry.attribute(QStringLiteral("additionalField")).isEmpty();
            record->kind = kind;
            // Pay methods the program cannot order with are not offered.
            if (kind == ETOrderingDetailItem::PayMethod && !isKnownPayMethod(record->payMethodId()))
                continue;
            record->icon = m_icons.value(record->name);
            list.push_back(std::move(record));
        }
    }

    // "order_sources": one child per order source; a later entry of the same
    // source replaces the earlier one. Without children a collection at a
    // shop permits the pay method 0 (paid at the shop) and a post delivery
    // every pay method of the list.
    m_permitted.clear();
    const QDomElement orderSources = root.firstChildElement(QStringLiteral("order_sources"));
    for (QDomElement entry = orderSources.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        // toInt() gives 0 for a missing or unreadable number, so an entry without attributes
        // stands for input source 0 with delivery type 0.
        const ETOrderSource source{entry.attribute(QStringLiteral("input_source")).toInt(),
                                   entry.attribute(QStringLiteral("delivery_type")).toInt()};
        QList<int> permitted;
        const QString permittedName = QStringLiteral("permitted_pay_method");
        // With pay methods 1, 3 and 9 in the list, a post delivery without children permits 1, 3,
        // 9, and one with a single child of id 3 permits only 3. Child ids are not checked against
        // the list; permittedPayMethods() later offers just those that have a record. Any other
        // delivery type without children permits nothing.
        if (!entry.firstChildElement(permittedName).isNull()) {
            for (QDomElement method = entry.firstChildElement(permittedName); !method.isNull();
                 method = method.nextSiblingElement(permittedName))
                permitted.append(method.attribute(QStringLiteral("id")).toInt());
        } else if (source.deliveryType == 0) {
            permitted = {0};
        } else if (source.deliveryType == 1) {
            permitted = payMethodIds();
        }
        m_permitted.insert(source, permitted);
    }

    const QDomElement discountTypes = root.firstChildElement(QStringLiteral("discount_types"));
    for (QDomElement type = discountTypes.firstChildElement(); !type.isNull(); type = type.nextSiblingElement()) {
        // Only "L" names the package model; "l" and every other id are
        // single pieces.
        const int discountType = type.attribute(QStringLiteral("id")) == QLatin1String("L") ? 2 : 1;
        // Several ids share type 1, so the last non-empty text among them stays. An empty text
        // does not erase one already stored.
        const QString single = type.attribute(QStringLiteral("single_description"));
        const QString group = type.attribute(QStringLiteral("group_description"));
        if (!single.isEmpty())
            m_singleDescriptions.insert(discountType, single);
        if (!group.isEmpty())
            m_groupDescriptions.insert(discountType, group);
    }

    // Holds only what this file names. m_currency cannot serve for the test after the loop, as it
    // may still have the value of an earlier load.
    QString currency;
    const QDomElement currencies = root.firstChildElement(QStringLiteral("currencies"));
    // An entry with a factor is the second currency, one without is the main currency and resets
    // the second. The main one therefore has to come first: EUR, then CHF with factor 0.5, gives
    // CHF at rate 2; in reverse order the second currency is dropped.
    for (QDomElement entry = currencies.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        const QString id = entry.attribute(QStringLiteral("id"));
        if (entry.hasAttribute(QStringLiteral("factor"))) {
            const QString factorText = entry.attribute(QStringLiteral("factor"));
            if (!setConversionFactor(factorText)) {
                // The second currency and its rate stay as they were.
                qCDebug(zelkLog).noquote()
                    << QStringLiteral("ETOrderingDetails::updateAvailabeCurrencies: Fehlerhafter Umrechnungsfaktor %1")
                           .arg(factorText);
                continue;
            }
            // Set only after the factor was accepted, so that the code and the rate change
            // together.
            m_secondCurrency = id;
        } else {
            currency = id;
            m_currency = id;
            m_secondCurrency.clear();
            m_conversionRate = ETConversionRate();
        }
    }
    // Without a main currency in the file, the configured one is taken again, replacing a value
    // from setCurrency(). The second currency and its rate are not reset on this path.
    if (currency.isEmpty()) {
        m_currency = ETApplicationConfig::instance()->currency();
        if (m_currency.isEmpty())
            m_currency = QStringLiteral("EUR");
    }

    // The text is trimmed because line breaks or blanks around the time in the XML would make the
    // ISO parsing fail.
    const QDateTime lastChange = QDateTime::fromString(
        root.firstChildElement(QStringLiteral("last_change")).text().trimmed(), Qt::ISODate);
    m_lastChange = lastChange.isValid() ? lastChange : noLastChange();

    // Countries are appended, so without clearing a second load would list each one twice.
    m_countries.clear();
    const QDomElement countries = root.firstChildElement(QStringLiteral("countries"));
    for (QDomElement entry = countries.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement())
        m_countries.append({entry.attribute(QStringLiteral("id")), entry.attribute(QStringLiteral("name"))});

    // Built anew on every load, also from a null element, so options set through
    // setSignOnOptions() do not survive it.
    m_signOnOptions = ETSignOnOptions(root.firstChildElement(QStringLiteral("sign_on_options")));
}
