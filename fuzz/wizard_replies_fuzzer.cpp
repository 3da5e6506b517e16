// libFuzzer target: what the order wizard reads from the lab. The first
// byte picks the reader by its remainder of 4, the rest is parsed as XML and
// read: 0 the countries of the ordering details, 1 a coupon-check reply,
// 2 a "userinfo" reply into the customer record, 3 an "addressinfo" reply.
// The target aborts when a look-up of the countries contradicts their list
// (a name answering another country than its first, states out of id
// order, a default country that is not listed), or when a coupon's terms
// break their rules (a valid coupon of an unknown type or without campaign
// number, amounts below 0, an article id 0, a discount above 0 or below the
// order's value, a copy that differs), or when a customer reply changes
// fields it does not carry (a userinfo reply the shipping address, an
// addressinfo reply anything else, a reply without loyalty element the
// loyalty fields) or the shipping attributes lack the country id.
// fuzz-library: zelkwizard zelkcore
// fuzz-packages: Qt6Xml
#include "ETCoupon.h"
#include "ETCountryRegistry.h"
#include "ETCustomer.h"
#include "ETCustomerDescription.h"
#include "ETKeyAccountManager.h"
#include "ETNetworkingResult.h"
#include "ETOrder.h"
#include "ETXMLFileReaders.h"
#include "fuzz_common.h"

#include <QDomDocument>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

void wizardFuzzCheck(bool condition)
{
    if (!condition)
        std::abort();
}

void readCountries(const QDomDocument& document)
{
    const ETCountryRegistry registry(document.documentElement());
    const QList<ETCountry> countries = registry.countries();
    const QStringList names = registry.countryNames();
    wizardFuzzCheck(names.size() == countries.size());
    bool anyStates = false;
    for (const ETCountry& country : countries) {
        const ETCountry& first = countries.at(names.indexOf(country.name()));
        wizardFuzzCheck(registry.idOfName(country.name()) == first.id());
        wizardFuzzCheck(registry.zipPatternOfName(country.name()) == first.zipPattern());
        wizardFuzzCheck(registry.stateNamesOfCountry(country.name()) == first.stateNames());
        const QStringList ids = country.states().keys();
        wizardFuzzCheck(std::is_sorted(ids.cbegin(), ids.cend()));
        for (const QString& id : ids) {
            const auto owner = std::find_if(countries.cbegin(), countries.cend(),
                                            [&id](const ETCountry& each) { return each.states().contains(id); });
            wizardFuzzCheck(registry.stateNameOfId(id) == owner->stateNameOfId(id));
            (void)registry.stateIdOfName(country.stateNameOfId(id));
        }
        anyStates = anyStates || country.hasStates();
    }
    wizardFuzzCheck(registry.hasStates() == anyStates);
    const QString defaultName = registry.defaultCountryName();
    wizardFuzzCheck(names.isEmpty() ? defaultName.isEmpty() : names.contains(defaultName));
}

void readCoupon(const QDomDocument& document)
{
    const ETNetworkingResult result(document);
    ETCoupon coupon;
    coupon.setCode(QStringLiteral("FUZZ"));
    coupon.readReply(result.content(), QStringLiteral("coupons"));
    wizardFuzzCheck(coupon.type() >= ETCoupon::Value && coupon.type() <= ETCoupon::Unknown);
    wizardFuzzCheck(!coupon.isValid() || (!coupon.campaignNumber().isNull() && coupon.type() != ETCoupon::Unknown));
    wizardFuzzCheck(coupon.value() >= 0 && coupon.percent() >= 0 && coupon.freeQuantity() >= 0
                    && coupon.minimumPrice() >= 0);
    wizardFuzzCheck(!coupon.articleIds().contains(0));
    if (coupon.type() == ETCoupon::Unknown)
        wizardFuzzCheck(coupon.articleIds().isEmpty() && coupon.campaignNumber().isNull());
    wizardFuzzCheck(coupon.code() == QStringLiteral("FUZZ"));
    wizardFuzzCheck(coupon.price() == 0);

    // An order without lines: nothing to take off.
    ETOrder order(ETKeyAccountManager::instance()->masterKeyAccount());
    coupon.setOrder(&order);
    const int discount = coupon.bestDiscount(&order, true);
    wizardFuzzCheck(discount <= 0 && discount >= -coupon.conditionTotal(&order, ETAPMPriceKey(0, 1, -1, 7)));
    wizardFuzzCheck(coupon.price() <= 0);

    const ETCoupon copy(coupon);
    wizardFuzzCheck(copy.type() == coupon.type() && copy.articleIds() == coupon.articleIds()
                    && copy.campaignNumber() == coupon.campaignNumber() && copy.order() == &order
                    && copy.isValid() == coupon.isValid());
}

// A record with a marked value in every field.
void fillCustomer(ETCustomer& customer)
{
    for (const QString& key : ETCustomerDescription::allKeys())
        customer.setValue(key, QStringLiteral("vorher ") + key);
}

void checkShippingAttributes(const ETCustomer& customer)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("shipping_address"));
    customer.writeShippingAttributes(element);
    wizardFuzzCheck(element.hasAttribute(QStringLiteral("iso_country")));
    wizardFuzzCheck(element.attributes().count() <= 12);
}

void readUserInfo(const QDomDocument& document)
{
    const ETNetworkingResult result(document);
    ETCustomer customer;
    fillCustomer(customer);
    const QDomNode content = result.content();
    customer.readUserInfo(content);
    const QStringList shipping = ETCustomerDescription::keysOfGroup(ETCustomerDescription::Shipping);
    for (const QString& key : shipping)
        wizardFuzzCheck(customer.value(key) == QStringLiteral("vorher ") + key);
    if (content.firstChildElement(QStringLiteral("loyalty_partner_data")).isNull()) {
        wizardFuzzCheck(customer.value(QStringLiteral("loyalty_id")) == QStringLiteral("vorher loyalty_id")
                        || !content.firstChildElement(QStringLiteral("loyalty_id")).isNull());
    }
    checkShippingAttributes(customer);
}

void readAddressInfo(const QDomDocument& document)
{
    const ETNetworkingResult result(document);
    ETCustomer customer;
    fillCustomer(customer);
    customer.readAddressInfo(result.content());
    const QStringList shipping = ETCustomerDescription::keysOfGroup(ETCustomerDescription::Shipping);
    for (const QString& key : ETCustomerDescription::allKeys()) {
        if (!shipping.contains(key))
            wizardFuzzCheck(customer.value(key) == QStringLiteral("vorher ") + key);
    }
    checkShippingAttributes(customer);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return zelkfuzz::startReplyReader(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes = zelkfuzz::inputBytes(data + 1, size - 1);
    QDomDocument document;
    setXmlContentWithinLimits(document, bytes);
    switch (data[0] % 4) {
    case 0:
        readCountries(document);
        break;
    case 1:
        readCoupon(document);
        break;
    case 2:
        readUserInfo(document);
        break;
    default:
        readAddressInfo(document);
        break;
    }
    return 0;
}
