/*
 * Turns settings, customer data and orders into the XML request texts sent to the lab. Each
 * request method starts a new document, adds the root and its fields in the order they should
 * appear, and passes the result to serialize. One-field requests go through two shared helpers,
 * the account requests share buildCustomerDocument, and an order declaration is put together from
 * a header, the positions and the payment data. Values that do not come in as arguments are read
 * from application-wide singletons during the call, so these must be up to date beforehand. Within
 * a declaration one bill object passes from the header to the positions, which fixes the order of
 * those two steps.
 */
#include "ETOrderXMLBuilder.h"

#include "ETAPMBill.h"
#include "ETApplicationConfig.h"
#include "ETConfigGeneral.h"
#include "ETCustomerAccess.h"
#include "ETCustomerConfig.h"
#include "ETKeyAccountManager.h"
#include "ETLogInfo.h"
#include "ETOrderJobSource.h"
#include "ETPlatformIndependent.h"
#include "ETProductAbstract.h"
#include "ETSignOnOptions.h"
#include "ETVersionConfig.h"

#include <QDebug>
#include <QHash>

namespace {

// A plain date is sent as midnight of that day: 5 March 2024 becomes "2024-03-05T00:00:00". An
// invalid date gives a null string, and the caller still writes the element, just without content.
QString orderXmlDateText(const QDate& date)
{
    return date.isValid() ? ETOrderXMLBuilder::isoText(QDateTime(date, QTime(0, 0))) : QString();
}

} // namespace

ETOrderXMLBuilder::~ETOrderXMLBuilder() = default;

QString ETOrderXMLBuilder::serialize(const QDomDocument& doc)
{
    return ETXMLBuilder::documentText(doc, 1);
}

QString ETOrderXMLBuilder::isoText(const QDateTime& time)
{
    if (!time.isValid())
        return QString();
    // Rebuilding the value from date, hour, minute and second drops the milliseconds and also the
    // time zone kind, so a UTC input gets no trailing "Z". The clock digits are not converted:
    // 14:05:09.250 UTC comes out as "T14:05:09". The cut at 19 characters is exactly the length of
    // "2024-03-05T14:05:09".
    return QDateTime(time.date(), QTime(time.time().hour(), time.time().minute(), time.time().second()))
        .toString(Qt::ISODate)
        .left(19);
}

// Callers add this directly after creating the root, so "ocsid" is the first child in each request
// that carries it. Keep that position when adding a new request.
QDomElement ETOrderXMLBuilder::addSessionIdPlaceholder(QDomDocument& doc, QDomNode parent)
{
    // An empty text node: the element serialises as "<ocsid></ocsid>",
    // which the sending action replaces.
    return addTextElement(doc, parent, QStringLiteral("ocsid"), QString());
}

// Serves the requests that consist of little more than their root name. With the default arguments
// only the root and the session placeholder are written.
QString ETOrderXMLBuilder::buildSimpleRequest(const QString& rootName, const QString& attributeName,
                                              const QString& attributeValue)
{
    QDomDocument doc;
    QDomElement root = addElement(doc, doc, rootName);
    // The value is tested for null, not for empty: a null mode leaves the attribute out, while an
    // empty one is written as mode="".
    if (!attributeName.isEmpty() && !attributeValue.isNull())
        root.setAttribute(attributeName, attributeValue);
    addSessionIdPlaceholder(doc, root);
    return serialize(doc);
}

// The text is not checked here, so an empty zip or login still produces its element. A caller that
// wants to avoid such a request has to test the value first.
QString ETOrderXMLBuilder::buildRequestWithText(const QString& rootName, const QString& elementName,
                                                const QString& text)
{
    QDomDocument doc;
    QDomElement root = addElement(doc, doc, rootName);
    addSessionIdPlaceholder(doc, root);
    addTextElement(doc, root, elementName, text);
    return serialize(doc);
}

// Carries no session placeholder, only the program's name and version and the protocol passed in.
QString ETOrderXMLBuilder::buildXtci2Request(const QString& protocol)
{
    QDomDocument doc;
    QDomElement root = addElement(doc, doc, QStringLiteral("xtci2_request"));
    addTextElement(doc, root, QStringLiteral("client_name"), ETApplicationConfig::instance()->programName());
    addTextElement(doc, root, QStringLiteral("client_version"), ETVersionConfig::instance()->version());
    addTextElement(doc, root, QStringLiteral("server_protocol"), protocol);
    return serialize(doc);
}

// Passes a null ticket on, which the three-argument version takes as "no ticket element". An empty
// but non-null string would not have the same effect.
QString ETOrderXMLBuilder::buildSessionRequest(const QString& protocol, int keyAccount)
{
    return buildSessionRequest(protocol, keyAccount, QString());
}

// Asks for a session for one key account and reports installation data along with it. The
// two-argument version ends up here too, so a change to the fields affects both.
QString ETOrderXMLBuilder::buildSessionRequest(const QString& protocol, int keyAccount, const QString& ticket)
{
    ETApplicationConfig* config = ETApplicationConfig::instance();
    ETConfigGeneral* general = ETConfigGeneral::instance();
    // Key account 0 stands for "none given" and is replaced by the master key account; any other
    // number is sent unchanged.
    const int number = keyAccount == 0 ? ETKeyAccountManager::instance()->masterKeyAccount() : keyAccount;
    QDomDocument doc;
    // No "ocsid": the request asks for one.
    QDomElement root = addElement(doc, doc, QStringLiteral("session_request"));
    addIntElement(doc, root, QStringLiteral("keyacc_id"), number);
    addTextElement(doc, root, QStringLiteral("client_name"), config->programName());
    addTextElement(doc, root, QStringLiteral("client_version"), ETVersionConfig::instance()->version());
    addTextElement(doc, root, QStringLiteral("client_id"), config->clientID());
    addTextElement(doc, root, QStringLiteral("server_protocol"), protocol);
    // Only a null ticket is left out. An empty, non-null ticket still writes an empty "ticket_id".
    if (!ticket.isNull())
        addTextElement(doc, root, QStringLiteral("ticket_id"), ticket);
    QDomElement statistics = addElement(doc, root, QStringLiteral("statistics"));
    addTextElement(doc, statistics, QStringLiteral("software_source"), general->softwareSource());
    addTextElement(doc, statistics, QStringLiteral("distribution_channel"), general->distributionChannel());
    addTextElement(doc, statistics, QStringLiteral("install_date"), orderXmlDateText(general->dateOfFirstInstallation()));
    addTextElement(doc, statistics, QStringLiteral("last_update"), orderXmlDateText(general->dateOfLastUpdate()));
    const QString affiliate = config->affiliateID();
    // The affiliate id is sent only at exactly 64 characters. One of 63 or 65 characters is logged
    // and left out while the rest of the request is built as usual; an empty one is skipped
    // without a log entry.
    if (affiliate.size() == 64) {
        addTextElement(doc, statistics, QStringLiteral("affiliate_id"), affiliate);
    } else if (!affiliate.isEmpty()) {
        // The log shows the key account as it was passed in, so a call with 0 is logged as 0
        // although the request itself names the master key account.
        qCDebug(zelkLog).noquote() << QStringLiteral(
                                          "ETOrderXMLBuilder::buildSessionRequest(%1,%2) AFFILIATEID Length!=64 "
                                          "affiliateID=%3, so no entry into XTCI")
                                          .arg(protocol)
                                          .arg(keyAccount)
                                          .arg(affiliate);
    }
    return serialize(doc);
}

// A null mode leaves the "mode" attribute out, following the rule in buildSimpleRequest.
QString ETOrderXMLBuilder::buildEndSessionRequest(const QString& mode)
{
    return buildSimpleRequest(QStringLiteral("endsession_request"), QStringLiteral("mode"), mode);
}

// Needs no session and takes no key account: it names the master key account in "keyacc_id". The
// client data are attributes of one "client" element here, while the session request writes them
// as separate text elements.
QString ETOrderXMLBuilder::buildVersionRequest()
{
    ETApplicationConfig* config = ETApplicationConfig::instance();
    QDomDocument doc;
    QDomElement root = addElement(doc, doc, QStringLiteral("version_request"));
    QDomElement client = addElement(doc, root, QStringLiteral("client"));
    client.setAttribute(QStringLiteral("name"), config->programName());
    client.setAttribute(QStringLiteral("id"), config->clientID());
    client.setAttribute(QStringLiteral("version"), ETVersionConfig::instance()->version());
    addIntElement(doc, root, QStringLiteral("keyacc_id"), ETKeyAccountManager::instance()->masterKeyAccount());
    addTextElement(doc, root, QStringLiteral("os"), ETPlatformIndependent::platformName());
    return serialize(doc);
}

QString ETOrderXMLBuilder::buildUploadCtrlRequest(const QString& action)
{
    return buildSimpleRequest(QStringLiteral("uploadctrl_request"), QStringLiteral("action"), action);
}

// The lookup is exact and case-sensitive. "bankname" becomes "debit_bankname", while "city", or
// "BankName" in another spelling, comes back as it went in. The table is built once, on the first
// call, and only read afterwards, so concurrent callers can share it.
QString ETOrderXMLBuilder::protocolFieldName(const QString& key)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("password"), QStringLiteral("pwd")},
        {QStringLiteral("securityQ"), QStringLiteral("sec_question")},
        {QStringLiteral("securityA"), QStringLiteral("sec_answer")},
        {QStringLiteral("cardowner"), QStringLiteral("cc_holder")},
        {QStringLiteral("cardnumber"), QStringLiteral("cc_number")},
        {QStringLiteral("account"), QStringLiteral("debit_account_number")},
        {QStringLiteral("accountowner"), QStringLiteral("debit_holder")},
        {QStringLiteral("bankleitzahl"), QStringLiteral("debit_bankcode")},
        {QStringLiteral("bankname"), QStringLiteral("debit_bankname")},
        {QStringLiteral("cardvalidationcode"), QStringLiteral("cc_validation_code")},
        {QStringLiteral("cardissuernumber"), QStringLiteral("cc_issuer_number")},
        {QStringLiteral("loyalty_type"), QStringLiteral("type")},
    };
    return names.value(key, key);
}

// The element name "pwd" is written out here and in buildLoginDataChangeRequest, while the account
// documents get it from protocolFieldName. A renamed protocol field has to be changed in all of
// these places.
QString ETOrderXMLBuilder::buildLoginRequest(const QString& login, const QString& password)
{
    QDomDocument doc;
    QDomElement root = addElement(doc, doc, QStringLiteral("login_request"));
    addSessionIdPlaceholder(doc, root);
    addTextElement(doc, root, QStringLiteral("login"), login);
    addTextElement(doc, root, QStringLiteral("pwd"), password);
    return serialize(doc);
}

QString ETOrderXMLBuilder::buildSecQuestionRequest(const QString& login)
{
    return buildRequestWithText(QStringLiteral("secquestion_request"), QStringLiteral("login"), login);
}

QString ETOrderXMLBuilder::buildSendNewPasswordRequest(const QString& login)
{
    return buildRequestWithText(QStringLiteral("sendnewpassword_request"), QStringLiteral("login"), login);
}

QString ETOrderXMLBuilder::buildSecAnswerRequest(const QString& login, const QString& answer)
{
    QDomDocument doc;
    QDomElement root = addElement(doc, doc, QStringLiteral("secanswer_request"));
    addSessionIdPlaceholder(doc, root);
    addTextElement(doc, root, QStringLiteral("login"), login);
    addTextElement(doc, root, QStringLiteral("sec_answer"), answer);
    return serialize(doc);
}

// Writes one field of the current customer record. Most keys become a text element of their own,
// written even when the value is empty. The two loyalty keys instead become attributes of one
// shared "loyalty_partner_data" element.
QDomElement ETOrderXMLBuilder::addCustomerField(QDomDocument& doc, QDomNode parent, const QString& key)
{
    const QString value = ETCustomerAccess::instance()->value(key);
    // The lower-case copy serves only to recognise the loyalty keys. Reading the value and
    // translating the name both use the key in its original spelling.
    const QString lower = key.toLower();
    if (lower == QLatin1String("loyalty_id") || lower == QLatin1String("loyalty_type")) {
        // Without a value no loyalty element is created, so a customer with neither an id nor a
        // type gets no "loyalty_partner_data" at all.
        if (value.isEmpty())
            return QDomElement();
        // Whichever loyalty field comes first creates the element and the second finds it again,
        // so their order does not matter. An id of "123" and a type of "A" end up in a single
        // element with loyalty_id="123" and type="A". This works only if both calls get the same
        // parent.
        QDomElement loyalty = parent.firstChildElement(QStringLiteral("loyalty_partner_data"));
        if (loyalty.isNull())
            loyalty = addElement(doc, parent, QStringLiteral("loyalty_partner_data"));
        loyalty.setAttribute(protocolFieldName(key), value);
        return loyalty;
    }
    return addTextElement(doc, parent, protocolFieldName(key), value);
}

// Name and value are looked up by separate keys, so a value can be sent under the name of another
// field. Unlike addCustomerField this gives the loyalty keys no special treatment and writes an
// element even for an empty value.
QDomElement ETOrderXMLBuilder::addCustomerValue(QDomDocument& doc, QDomNode parent, const QString& nameKey,
                                                const QString& valueKey)
{
    return addTextElement(doc, parent, protocolFieldName(nameKey), ETCustomerAccess::instance()->value(valueKey));
}

// Builds the common body of registration and account change. The root name doubles as the switch:
// "useradd_request" is a registration, and any other name is treated as a change. The fields
// follow the order of accountFieldKeys, with the exceptions handled in the loop. The result is the
// document, not text, so the callers serialize it.
QDomDocument ETOrderXMLBuilder::buildCustomerDocument(const QString& rootName)
{
    ETCustomerAccess* customer = ETCustomerAccess::instance();
    QDomDocument doc;
    QDomElement root = addElement(doc, doc, rootName);
    addSessionIdPlaceholder(doc, root);
    const ETSignOnOptions options = ETSignOnOptions::current();
    const int connectStrategy = options.connectStrategy();
    const int userAddStrategy = options.useraddStrategy();
    const bool registration = rootName == QLatin1String("useradd_request");
    for (const QString& key : customer->accountFieldKeys()) {
        // The retail partner's own login keeps the password to itself.
        if (connectStrategy == 2 && key == QLatin1String("password"))
            continue;
        // A registration also carries four elements without content. They are placed just before
        // "accept_news_letter", which is then written itself because this branch does not skip it.
        // If that key is missing from the account fields, the four elements are missing too.
        if (registration && key == QLatin1String("accept_news_letter")) {
            for (const char* empty : {"customer_card", "fax", "imei", "favorite_loc_id"})
                addTextElement(doc, root, QLatin1String(empty), QString());
        } else if (!registration && key == QLatin1String("email")) {
            // An account change leaves out the email address; a new one is sent through
            // buildLoginDataChangeRequest.
            continue;
        }
        // The contact address is part of the document only when the sign-on options select the
        // ContactEmail strategy, for registration and change alike.
        if (key == QLatin1String("contact_email") && userAddStrategy != ETSignOnOptions::ContactEmail)
            continue;
        // Other fields are sent empty when they have no value; this one is left out instead.
        if (key == QLatin1String("locr_enable") && customer->value(key).isEmpty())
            continue;
        addCustomerField(doc, root, key);
        // The ISO country directly follows the country field and comes from its own accessor, not
        // from the value stored under "country".
        if (key == QLatin1String("country"))
            addTextElement(doc, root, QStringLiteral("iso_country"), customer->country());
    }
    return doc;
}

QString ETOrderXMLBuilder::buildUserAddRequest()
{
    return serialize(buildCustomerDocument(QStringLiteral("useradd_request")));
}

QString ETOrderXMLBuilder::buildUserChangeRequest()
{
    return serialize(buildCustomerDocument(QStringLiteral("userchange_request")));
}

// Sends only the login data whose flag is set, under the same root as the full account change. The
// flags decide, not the texts: a text without its flag is ignored, and a set flag with an empty
// text sends an empty element. Question and answer share one flag and go together. With no flag
// set, only the root and the session placeholder remain.
QString ETOrderXMLBuilder::buildLoginDataChangeRequest(bool changeEmail, bool changePassword, bool changeSecurity,
                                                       bool changeContactEmail, const QString& email,
                                                       const QString& password, const QString& question,
                                                       const QString& answer, const QString& contactEmail)
{
    QDomDocument doc;
    QDomElement root = addElement(doc, doc, QStringLiteral("userchange_request"));
    addSessionIdPlaceholder(doc, root);
    if (changeEmail)
        addTextElement(doc, root, QStringLiteral("email"), email);
    if (changeContactEmail)
        addTextElement(doc, root, QStringLiteral("contact_email"), contactEmail);
    if (changePassword)
        addTextElement(doc, root, QStringLiteral("pwd"), password);
    if (changeSecurity) {
        addTextElement(doc, root, QStringLiteral("sec_question"), question);
        addTextElement(doc, root, QStringLiteral("sec_answer"), answer);
    }
    return serialize(doc);
}

// A partial account change: same root as buildUserChangeRequest, but the favourite store is the
// only field sent. Its value is read from the customer record, so the new store must be stored
// there before this is called.
QString ETOrderXMLBuilder::buildFavoriteStoreChangeRequest()
{
    QDomDocument doc;
    QDomElement root = addElement(doc, doc, QStringLiteral("userchange_request"));
    addSessionIdPlaceholder(doc, root);
    addCustomerValue(doc, root, QStringLiteral("favorite_loc_id"), QStringLiteral("favorite_loc_id"));
    return serialize(doc);
}

QString ETOrderXMLBuilder::buildPriceListRequest(int keyAccount)
{
    QDomDocument doc;
    QDomElement root = addElement(doc, doc, QStringLiteral("pricelist_request"));
    const QDateTime stamp = ETKeyAccountManager::instance()->priceListTimestamp(keyAccount);
    // The time of the key account's price list is sent only if there is a valid one; otherwise the
    // attribute is absent, not empty.
    if (stamp.isValid())
        root.setAttribute(QStringLiteral("timestamp"), isoText(stamp));
    addSessionIdPlaceholder(doc, root);
    // The price variants asked for: input sources, transfer models and the
    // discount types; always all of them.
    static const char* const variants[][2] = {{"input_source", "0"},  {"input_source", "1"},
                                              {"transfer_model", "1"}, {"transfer_model", "2"},
                                              {"discount_type", "B"}, {"discount_type", "L"},
                                              {"discount_type", "F"}, {"discount_type", "Z"}};
    // Each pair holds an element name and its text. Names repeat, so the root gets two
    // "input_source" elements, two "transfer_model" and four "discount_type", eight in all and in
    // table order.
    for (const auto& variant : variants)
        addTextElement(doc, root, QLatin1String(variant[0]), QLatin1String(variant[1]));
    return serialize(doc);
}

QString ETOrderXMLBuilder::buildOrderingDetailsRequest()
{
    return buildSimpleRequest(QStringLiteral("orderingdetails_request"));
}

QString ETOrderXMLBuilder::buildLocationListRequest()
{
    return buildSimpleRequest(QStringLiteral("locationlist_request"), QStringLiteral("all"), QStringLiteral("1"));
}

// Uses the same root as the full list, but narrows it by a child element where the full list sets
// the attribute all="1". The searches by city and by store id differ from this one only in the
// name of that child.
QString ETOrderXMLBuilder::buildLocationListByZipRequest(const QString& zip)
{
    return buildRequestWithText(QStringLiteral("locationlist_request"), QStringLiteral("zip"), zip);
}

QString ETOrderXMLBuilder::buildLocationListByCityRequest(const QString& city)
{
    return buildRequestWithText(QStringLiteral("locationlist_request"), QStringLiteral("city"), city);
}

QString ETOrderXMLBuilder::buildLocationListByIdRequest(const QString& storeId)
{
    return buildRequestWithText(QStringLiteral("locationlist_request"), QStringLiteral("loc_id"), storeId);
}

QString ETOrderXMLBuilder::buildCouponCheckRequest(const QString& couponCode)
{
    return buildRequestWithText(QStringLiteral("couponcheck_request"), QStringLiteral("couponid"), couponCode);
}

QString ETOrderXMLBuilder::buildUserInfoRequest()
{
    return buildSimpleRequest(QStringLiteral("userinfo_request"));
}

QString ETOrderXMLBuilder::buildAddressInfoRequest()
{
    return buildSimpleRequest(QStringLiteral("addressinfo_request"));
}

QString ETOrderXMLBuilder::buildLoyaltyProgramListRequest()
{
    return buildSimpleRequest(QStringLiteral("loyaltyprogramlist_request"));
}

QString ETOrderXMLBuilder::buildGenericKeyAccountsRequest()
{
    QDomDocument doc;
    QDomElement root = addElement(doc, doc, QStringLiteral("generickeyaccounts_request"));
    addSessionIdPlaceholder(doc, root);
    addElementWithAttribute(doc, root, QStringLiteral("subkeyaccount"), QStringLiteral("group"), QStringLiteral("5"));
    return serialize(doc);
}

QString ETOrderXMLBuilder::buildGenericNewsletterRequest(int keyAccount, int subscribe, const QString& email)
{
    // No session: the key account as given (0 stays 0) and the client id.
    QDomDocument doc;
    QDomElement root = addElement(doc, doc, QStringLiteral("genericnewsletter_request"));
    addIntElement(doc, root, QStringLiteral("keyacc_id"), keyAccount);
    addTextElement(doc, root, QStringLiteral("client_id"), ETApplicationConfig::instance()->clientID());
    QDomElement subscription = addElement(doc, root, QStringLiteral("subscription"));
    subscription.setAttribute(QStringLiteral("email"), email);
    // Any non-zero number counts as subscribing, so 1, 5 and -1 all send "1"; only 0 sends "0".
    subscription.setAttribute(QStringLiteral("subscribe"), subscribe ? QStringLiteral("1") : QStringLiteral("0"));
    subscription.setAttribute(QStringLiteral("referrer"), QStringLiteral("kvb multikunden"));
    return serialize(doc);
}

int ETOrderXMLBuilder::connectStrategy()
{
    return ETSignOnOptions::current().connectStrategy();
}

// The two modes in use exclude each other. Mode 1 makes the header write the address itself, mode
// 2 makes the declaration point to an address already on record. If no shipping address is needed,
// or the mode is another one, neither is written.
bool ETOrderXMLBuilder::usesShippingAddressMode(const ETOrderValue& value, int mode)
{
    return value.needsShippingAddress && value.customer.shippingAddressMode == mode;
}

// Customer data come from the order value passed in, not from the live customer record that the
// account requests read. The root's attributes are set first, then come header, positions and
// payment data as children in that order.
QString ETOrderXMLBuilder::buildOrderDeclarationRequest(ETOrderJobSource* processor, const ETOrderValue& value,
                                                        const ETOrderValue::Order& order)
{
    QDomDocument doc;
    QDomElement root = addElement(doc, doc, QStringLiteral("orderdeclaration_request"));
    const int payMethod = value.payMethod;
    // addPaymentInfo tests the same four payment methods. Both lists must stay equal, or the
    // attribute here would no longer agree with the presence of "form_based_payment_info".
    const bool formBased = payMethod == 1 || payMethod == 2 || payMethod == 9 || payMethod == 14;
    root.setAttribute(QStringLiteral("form_based_payment"), formBased ? QStringLiteral("1") : QStringLiteral("0"));
    if (usesShippingAddressMode(value, 2))
        root.setAttribute(QStringLiteral("use_existing_shipping_address"), QStringLiteral("yes"));
    // The bill belongs to this method and is released when it returns. The header, the processor
    // and the lines get only a plain pointer for the duration of their call.
    const std::unique_ptr<ETAPMBill> bill = value.bill(order);
    // One record per piece, which the header and the positions use up as
    // they write their prices.
    bill->prepareOrderRecords();
    addOrderHeader(doc, root, value, order, bill.get());
    // The positions have one source per order, never both: if the processor holds a picture job
    // for this order it writes them all, and the order's lines are not visited.
    if (processor && processor->hasImageJobFor(order.order)) {
        int index = 0;
        processor->writePositions(order.order, doc, root, index, bill.get());
    } else {
        // Every line with an amount takes an index, also one that writes
        // nothing (pictures, DVDs).
        int index = 0;
        for (const ETOrderValue::Line& line : order.lines) {
            // Lines without an amount are skipped before counting, so they leave no gap: amounts
            // of 2, 0 and 1 give index 0 to the first line and index 1 to the third.
            if (line.amount == 0)
                continue;
            // Each line starts from the root again. The copy is another handle to the same node,
            // so what a line adds through it appears in this document.
            QDomNode parent = root;
            line.write(doc, parent, index, bill.get());
            ++index;
        }
    }
    addPaymentInfo(doc, root, value);
    return serialize(doc);
}

// Writes what applies to the order as a whole, ahead of its positions. It takes its price from the
// bill before any position does, so it has to run after prepareOrderRecords and before the
// positions are written.
void ETOrderXMLBuilder::addOrderHeader(QDomDocument& doc, QDomElement& root, const ETOrderValue& value,
                                       const ETOrderValue::Order& order, ETAPMBill* bill)
{
    ETKeyAccountManager* accounts = ETKeyAccountManager::instance();
    const int keyAccount = order.keyAccount;
    // The title is sent if at least one of the bits 1 and 32 is set in the product type: types 1,
    // 32 and 33 qualify, type 2 does not.
    if ((accounts->productType(keyAccount) & (1 | 32)) != 0)
        root.setAttribute(QStringLiteral("title"), order.title);
    addSessionIdPlaceholder(doc, root);
    // Most header entries are an element with just an "id". The element is returned so that
    // callers can add more attributes; a QDomElement refers to the node in the tree, so later
    // changes reach the document.
    const auto idElement = [&](const QString& tag, const QString& id) {
        QDomElement element = addElement(doc, root, tag);
        element.setAttribute(QStringLiteral("id"), id);
        return element;
    };
    idElement(QStringLiteral("input_source"), value.inputSource != 0 ? QStringLiteral("1") : QStringLiteral("0"));
    idElement(QStringLiteral("delivery_type"), QString::number(value.deliveryType));
    idElement(QStringLiteral("pay_method"), QString::number(value.payMethod));
    idElement(QStringLiteral("location"), QString::number(value.customer.storeId));
    QDomElement transfer = idElement(QStringLiteral("transfer"), QString::number(accounts->keyAccountProductID(keyAccount)));
    // The transfer's id is written in either case. Only with a product object does it get a real
    // model and, given a bill, price attributes; otherwise the model is "0" and no price is taken.
    if (ETProductAbstract* product = accounts->keyAccountProduct(keyAccount)) {
        transfer.setAttribute(QStringLiteral("model"), QString::number(product->priceListType()));
        if (bill)
            bill->writePriceAttributes(transfer, product, 1, true);
    } else {
        transfer.setAttribute(QStringLiteral("model"), QStringLiteral("0"));
    }
    // The fee is a product that depends on both key account and payment method. An id of 0 means
    // there is none, and the element is left out.
    const int fee = accounts->productID(keyAccount, value.payMethod);
    if (fee != 0)
        idElement(QStringLiteral("additional_fee"), QString::number(fee));
    if (order.couponValid) {
        QDomElement coupon = idElement(QStringLiteral("coupon_campaign"), order.couponCampaign);
        coupon.setAttribute(QStringLiteral("code"), order.couponCode);
    }
    // The export needs both the login and its session id. If one of them is empty, the whole
    // "image_export" element is left out. The two values are stored as name and value pairs in
    // separate "meta_data" elements.
    if (!order.exportLogin.isEmpty() && !order.exportSessionId.isEmpty()) {
        QDomElement exportElement = addElement(doc, root, QStringLiteral("image_export"));
        exportElement.setAttribute(QStringLiteral("type"), QStringLiteral("locr"));
        QDomElement login = addElement(doc, exportElement, QStringLiteral("meta_data"));
        login.setAttribute(QStringLiteral("name"), QStringLiteral("login"));
        login.setAttribute(QStringLiteral("value"), order.exportLogin);
        QDomElement session = addElement(doc, exportElement, QStringLiteral("meta_data"));
        session.setAttribute(QStringLiteral("name"), QStringLiteral("locr_session_id"));
        session.setAttribute(QStringLiteral("value"), order.exportSessionId);
    }
    if (usesShippingAddressMode(value, 1))
        addShippingAddress(doc, root, value);
}

// The address parts become attributes of a single element, named as the customer data name them.
// No translation through protocolFieldName takes place.
void ETOrderXMLBuilder::addShippingAddress(QDomDocument& doc, QDomElement& root, const ETOrderValue& value)
{
    QDomElement address = addElement(doc, root, QStringLiteral("shipping_address"));
    for (const auto& [name, text] : value.customer.shippingAddress)
        address.setAttribute(name, text);
}

// Adds payment details by method. Methods 1, 2, 9 and 14 get a "form_based_payment_info" element,
// method 12 gets the bank details, and for any other method nothing is written.
void ETOrderXMLBuilder::addPaymentInfo(QDomDocument& doc, QDomElement& root, const ETOrderValue& value)
{
    const int payMethod = value.payMethod;
    const ETOrderValue::Customer& customer = value.customer;
    if (payMethod == 1 || payMethod == 2 || payMethod == 9 || payMethod == 14) {
        QDomElement info = addElement(doc, root, QStringLiteral("form_based_payment_info"));
        info.setAttribute(QStringLiteral("paymethod_id"), QString::number(payMethod));
        // Only methods 1 and 9 name a brand, each under its own attribute. Methods 2 and 14 go
        // without one but share the two fixed attributes below.
        if (payMethod == 1) {
            info.setAttribute(QStringLiteral("cc_brand"), customer.cardBrand);
        } else if (payMethod == 9) {
            info.setAttribute(QStringLiteral("otf_brand"), customer.value(QStringLiteral("otf_method")));
        }
        info.setAttribute(QStringLiteral("template"), QStringLiteral("no"));
        info.setAttribute(QStringLiteral("force_server_side_url_calculation"), QStringLiteral("yes"));
    } else if (payMethod == 12) {
        QDomElement debit = addElement(doc, root, QStringLiteral("debit_info"));
        // Each pair is the lab's element name and the key of the customer value, and the list
        // order is the order in the document. The names are spelled out because the address fields
        // are called "external_debit_..." here, which protocolFieldName does not know: it would
        // return "zip" unchanged.
        const QList<QPair<QString, QString>> fields = {
            {QStringLiteral("debit_holder"), QStringLiteral("accountowner")},
            {QStringLiteral("debit_bankname"), QStringLiteral("bankname")},
            {QStringLiteral("debit_bankcode"), QStringLiteral("bankleitzahl")},
            {QStringLiteral("debit_account_number"), QStringLiteral("account")},
            {QStringLiteral("external_debit_zipcode"), QStringLiteral("zip")},
            {QStringLiteral("external_debit_city"), QStringLiteral("city")},
            {QStringLiteral("external_debit_street_and_housenumber"), QStringLiteral("street")}};
        for (const auto& field : fields)
            addTextElement(doc, debit, field.first, customer.value(field.second));
    }
}

QString ETOrderXMLBuilder::buildOrderFinishRequest(const ETOrderValue::Order& order, const QString& paymentText)
{
    QDomDocument doc;
    QDomElement root = addElement(doc, doc, QStringLiteral("orderfinish_request"));
    addSessionIdPlaceholder(doc, root);
    // Without a payment text the element is missing altogether, not empty.
    if (!paymentText.isEmpty()) {
        // Only the first question mark separates: "page?id=7&ok=1" sends "id=7&ok=1", and "a?b?c"
        // sends "b?c". A text ending in its only "?" sends an empty element.
        const qsizetype mark = paymentText.indexOf(QLatin1Char('?'));
        addTextElement(doc, root, QStringLiteral("form_based_payment_query_string"),
                       mark < 0 ? paymentText : paymentText.mid(mark + 1));
    }
    return serialize(doc);
}
