#pragma once

#include "ETOrderValue.h"
#include "ETXMLBuilder.h"

#include <QDomDocument>
#include <QString>

class ETAPMBill;
class ETOrderJobSource;

// Writes the body of every lab request: one small document per request,
// returned as text indented by one space, without XML declaration (the lab
// client puts the envelope in front). The documents carry an empty "ocsid"
// element, "<ocsid></ocsid>", that the sender (the action, or the lab
// client for the order's own requests) fills with the key account's session
// id of its conversation. The builder only decides what a document holds, in
// which order; it keeps no state and may run on any thread.
class ETOrderXMLBuilder : public ETXMLBuilder
{
public:
    ~ETOrderXMLBuilder() override;

    // Server choice, session, version check, end of session, upload control.
    virtual QString buildXtci2Request(const QString& protocol);
    virtual QString buildSessionRequest(const QString& protocol, int keyAccount);
    virtual QString buildSessionRequest(const QString& protocol, int keyAccount, const QString& ticket);
    virtual QString buildEndSessionRequest(const QString& mode);
    virtual QString buildVersionRequest();
    virtual QString buildUploadCtrlRequest(const QString& action);

    // Login and the customer's account.
    virtual QString buildLoginRequest(const QString& login, const QString& password);
    virtual QString buildSecQuestionRequest(const QString& login);
    virtual QString buildSendNewPasswordRequest(const QString& login);
    virtual QString buildSecAnswerRequest(const QString& login, const QString& answer);
    virtual QString buildUserAddRequest();
    virtual QString buildUserChangeRequest();
    virtual QString buildLoginDataChangeRequest(bool changeEmail, bool changePassword, bool changeSecurity,
                                                bool changeContactEmail, const QString& email,
                                                const QString& password, const QString& question,
                                                const QString& answer, const QString& contactEmail);
    virtual QString buildFavoriteStoreChangeRequest();
    // The account fields of the customer record under a root of that name.
    virtual QDomDocument buildCustomerDocument(const QString& rootName);

    // Lists and master data.
    virtual QString buildPriceListRequest(int keyAccount);
    virtual QString buildOrderingDetailsRequest();
    virtual QString buildLocationListRequest();
    virtual QString buildLocationListByZipRequest(const QString& zip);
    virtual QString buildLocationListByCityRequest(const QString& city);
    virtual QString buildLocationListByIdRequest(const QString& storeId);
    virtual QString buildCouponCheckRequest(const QString& couponCode);
    virtual QString buildUserInfoRequest();
    virtual QString buildAddressInfoRequest();
    virtual QString buildLoyaltyProgramListRequest();
    virtual QString buildGenericKeyAccountsRequest();
    virtual QString buildGenericNewsletterRequest(int keyAccount, int subscribe, const QString& email);

    // The declaration of one order of the run's value: order way, store,
    // transfer product, fee, coupon, picture export, shipping address, the
    // positions (written by the processor's jobs when it holds a picture
    // job for the order, else by the order's lines) and the payment data.
    virtual QString buildOrderDeclarationRequest(ETOrderJobSource* processor, const ETOrderValue& value,
                                                 const ETOrderValue::Order& order);
    // The finish of an order: its session and, for a payment text, the part
    // after its first "?" (all of it without one).
    virtual QString buildOrderFinishRequest(const ETOrderValue::Order& order, const QString& paymentText);
    void addOrderHeader(QDomDocument& doc, QDomElement& root, const ETOrderValue& value,
                        const ETOrderValue::Order& order, ETAPMBill* bill);
    void addPaymentInfo(QDomDocument& doc, QDomElement& root, const ETOrderValue& value);
    void addShippingAddress(QDomDocument& doc, QDomElement& root, const ETOrderValue& value);
    // The order needs a shipping address and the customer chose that mode.
    static bool usesShippingAddressMode(const ETOrderValue& value, int mode);
    // The connect strategy of the sign-on options in force: 1 the telecom
    // partner's single sign-on, 2 the retail partner's own login.
    static int connectStrategy();

    // The lab's name of a customer field; the key itself for most fields.
    static QString protocolFieldName(const QString& key);

    // An empty "ocsid" that the sender fills in with the session id of its
    // conversation.
    QDomElement addSessionIdPlaceholder(QDomDocument& doc, QDomNode parent);
    // One customer field under the parent; null when nothing was written.
    QDomElement addCustomerField(QDomDocument& doc, QDomNode parent, const QString& key);
    QDomElement addCustomerValue(QDomDocument& doc, QDomNode parent, const QString& nameKey, const QString& valueKey);

    // A root with at most one attribute (set for a name and a non-null
    // value) and the placeholder.
    QString buildSimpleRequest(const QString& rootName, const QString& attributeName = QString(),
                               const QString& attributeValue = QString());
    // A root with the placeholder and one text element.
    QString buildRequestWithText(const QString& rootName, const QString& elementName, const QString& text);

    // The document as the lab gets it: indented by one space.
    static QString serialize(const QDomDocument& doc);
    // ISO 8601 without zone and milliseconds; empty for an invalid time.
    static QString isoText(const QDateTime& time);
};
