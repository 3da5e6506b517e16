/*
 * Builds the lab requests a task needs and returns them as single actions or ordered lists,
 * without starting them itself. Single-request methods pair a request document with an action
 * class and, in places, a progress text; the list methods chain those methods, so list order is
 * the intended running order. Each action passes through bind, which hands it the factory's one
 * lab session, so the actions of one factory share session state. Documents, customer data and
 * session state are read while the actions are built, so what a task depends on must be in place
 * before its method is called.
 */
#include "ETNetworkingFactory.h"

#include "ETApplicationConfig.h"
#include "ETCustomerAccess.h"
#include "ETGenericKeyAccountController.h"
#include "ETKeyAccountManager.h"
#include "ETLabSession.h"
#include "ETLogInfo.h"
#include "ETNetworking.h"
#include "ETNetworkingActionAddressInfo.h"
#include "ETNetworkingActionCouponCheck.h"
#include "ETNetworkingActionEndSessionRequest.h"
#include "ETNetworkingActionGenericKeyAccount.h"
#include "ETNetworkingActionGenericNewsletterRequest.h"
#include "ETNetworkingActionListRequest.h"
#include "ETNetworkingActionLoadBalancing.h"
#include "ETNetworkingActionLocationList.h"
#include "ETNetworkingActionLogin.h"
#include "ETNetworkingActionNoLoadBalancing.h"
#include "ETNetworkingActionSessionRequest.h"
#include "ETNetworkingActionUserAdd.h"
#include "ETNetworkingActionUserChange.h"
#include "ETNetworkingActionUserInfo.h"
#include "ETOrderXMLBuilder.h"
#include "ETPlatformIndependent.h"
#include "ETSoapVSOLogin.h"
#include "ETSslRsa.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>

namespace {

// Gives the target file of a list download. The key account number is part of the name passed in,
// so the lists of different accounts do not overwrite each other.
QFileInfo networkingFactoryListFile(const QString& name)
{
    return QFileInfo(ETPlatformIndependent::instance()->resourcePath(name, true));
}

// Looks the German source text up in the translation context "ETNetworkingFactory"; the context is
// spelled out because a free function has no tr() of its own. The text is read as UTF-8, which
// matters for umlauts such as the one in "Antwort prüfen...".
QString networkingFactoryText(const char* text)
{
    return QCoreApplication::translate("ETNetworkingFactory", text);
}

} // namespace

ETNetworkingFactory::ETNetworkingFactory()
    : m_session(std::make_shared<ETLabSession>())
{
}

// A null session is replaced by a fresh one, so m_session points to a session after either
// constructor and bind and labSession() can use it without a check. The condition is evaluated
// before the move, so testing and moving the same pointer is well defined.
ETNetworkingFactory::ETNetworkingFactory(std::shared_ptr<ETLabSession> session)
    : m_session(session ? std::move(session) : std::make_shared<ETLabSession>())
{
}

// Gives up only the factory's own share of the session; a caller who handed one in and kept its
// pointer still has it.
ETNetworkingFactory::~ETNetworkingFactory() = default;

// Returns the same pointer so that it can wrap a new expression. The result has the base type, so
// methods that go on configuring a derived action keep their own pointer and call bind separately.
ETNetworkingAction* ETNetworkingFactory::bind(ETNetworkingAction* action) const
{
    action->setLabSession(m_session);
    return action;
}

ETNetworkingAction* ETNetworkingFactory::createServerChoiceAction(int keyAccount)
{
    // The choice is made when the action is created: a server set in the configuration at that
    // moment skips the load balancing, and a later change does not affect an action already built.
    if (!ETApplicationConfig::instance()->server().isEmpty())
        return bind(new ETNetworkingActionNoLoadBalancing(keyAccount));
    return bind(new ETNetworkingActionLoadBalancing(keyAccount));
}

ETNetworkingAction* ETNetworkingFactory::createSessionAction(int keyAccount)
{
    return bind(new ETNetworkingActionSessionRequest(
        keyAccount, ETOrderXMLBuilder().buildSessionRequest(ETNetworking::instance()->protocolVersion(), keyAccount)));
}

// Same request as the overload without a ticket, except that the ticket goes into the document;
// the action class does not differ.
ETNetworkingAction* ETNetworkingFactory::createSessionAction(int keyAccount, const QString& ticket)
{
    return bind(new ETNetworkingActionSessionRequest(
        keyAccount,
        ETOrderXMLBuilder().buildSessionRequest(ETNetworking::instance()->protocolVersion(), keyAccount, ticket)));
}

ETNetworkingAction* ETNetworkingFactory::createEndSessionAction(int keyAccount, bool normal)
{
    return bind(new ETNetworkingActionEndSessionRequest(keyAccount, normal));
}

// Any connect strategy other than 2 puts login and password into the document as given. With
// strategy 2 the action is created in every case, even when it may not be sent, so callers always
// get a login action to place in their list.
ETNetworkingAction* ETNetworkingFactory::createLoginAction(int keyAccount, const QString& login,
                                                           const QString& password)
{
    if (ETOrderXMLBuilder::connectStrategy() != 2)
        return bind(new ETNetworkingActionLogin(keyAccount, QStringLiteral("login_request"),
                                                ETOrderXMLBuilder().buildLoginRequest(login, password)));
    // The retail partner's own login: only the encrypted text goes out.
    const QString remoteId = m_session->remoteSessionId();
    // The remote session id is read here, while the action is built, so the session must already
    // hold it. With id "abc" and password "xyz" the text to encrypt is "abc|xyz"; with no id it
    // stays empty and the password is not used at all.
    const QString plain = remoteId.isEmpty() ? QString() : remoteId + QLatin1Char('|') + password;
    const QString keyPath = ETPlatformIndependent::instance()->resourcePath(
        QStringLiteral("keyaccount") + QDir::separator() + QStringLiteral("PublicKey.pem"), false);
    ETSslRsa rsa;
    QString encrypted;
    // One flag covers both steps: encryption is tried only after the key was loaded, and its
    // result then replaces the flag. A key that cannot be loaded is logged with its path, never
    // with the password.
    bool ok = rsa.loadPublicKey(keyPath);
    if (!ok)
        qCDebug(zelkLog).noquote()
            << QStringLiteral("ETNetworkingFactory::login could not load public key %1").arg(keyPath);
    else
        ok = rsa.encryptToBase64(plain, encrypted, false);
    // On failure the document gets an empty string in place of the encrypted text, so neither a
    // partial result nor the plain password can end up in it.
    auto* action = new ETNetworkingActionLogin(keyAccount, QStringLiteral("login_request"),
                                               ETOrderXMLBuilder().buildLoginRequest(login, ok ? encrypted : QString()));
    bind(action);
    // Marks the action with 1010 so that the failure is reported through the action itself instead
    // of by a missing list entry.
    if (!ok)
        action->refuse(LoginRefused);
    return action;
}

ETNetworkingAction* ETNetworkingFactory::createUserInfoAction(int keyAccount)
{
    return bind(new ETNetworkingActionUserInfo(keyAccount));
}

ETNetworkingAction* ETNetworkingFactory::createAddressInfoAction(int keyAccount)
{
    return bind(new ETNetworkingActionAddressInfo(keyAccount));
}

ETNetworkingAction* ETNetworkingFactory::createUserChangeAction(int keyAccount)
{
    return bind(new ETNetworkingActionUserChange(keyAccount, ETOrderXMLBuilder().buildUserChangeRequest(), QString()));
}

ETNetworkingAction* ETNetworkingFactory::createFavoriteStoreChangeAction(int keyAccount)
{
    return bind(
        new ETNetworkingActionUserChange(keyAccount, ETOrderXMLBuilder().buildFavoriteStoreChangeRequest(), QString()));
}

// The four flags go to the document builder next to the values they belong to, so a value can be
// passed while its flag is false. createPartnerLoginActions does this: it passes the e-mail twice
// but sets only the contact e-mail flag.
ETNetworkingAction* ETNetworkingFactory::createLoginDataChangeAction(int keyAccount, bool changeEmail,
                                                                     bool changePassword, bool changeSecurity,
                                                                     bool changeContactEmail, const QString& email,
                                                                     const QString& password,
                                                                     const QString& question,
                                                                     const QString& answer,
                                                                     const QString& contactEmail)
{
    return bind(new ETNetworkingActionUserChange(
        keyAccount,
        ETOrderXMLBuilder().buildLoginDataChangeRequest(changeEmail, changePassword, changeSecurity, changeContactEmail,
                                                        email, password, question, answer, contactEmail),
        QString()));
}

// This and the next two requests use the plain base action, with the request name, document and
// progress text as its whole configuration.
ETNetworkingAction* ETNetworkingFactory::createSecQuestionAction(int keyAccount, const QString& login)
{
    return bind(new ETNetworkingAction(keyAccount, QStringLiteral("secquestion_request"),
                                       ETOrderXMLBuilder().buildSecQuestionRequest(login),
                                       networkingFactoryText("Sicherheitsfrage abfragen...")));
}

ETNetworkingAction* ETNetworkingFactory::createSendNewPasswordAction(int keyAccount, const QString& login)
{
    return bind(new ETNetworkingAction(keyAccount, QStringLiteral("sendnewpassword_request"),
                                       ETOrderXMLBuilder().buildSendNewPasswordRequest(login),
                                       networkingFactoryText("Neues Passwort anfordern...")));
}

ETNetworkingAction* ETNetworkingFactory::createSecAnswerAction(int keyAccount, const QString& login,
                                                               const QString& answer)
{
    return bind(new ETNetworkingAction(keyAccount, QStringLiteral("secanswer_request"),
                                       ETOrderXMLBuilder().buildSecAnswerRequest(login, answer),
                                       networkingFactoryText("Antwort prüfen...")));
}

// The code is passed twice: inside the document for the lab and to the action itself, next to the
// answer it will report.
ETNetworkingAction* ETNetworkingFactory::createCouponCheckAction(int keyAccount, const QString& couponCode)
{
    return bind(new ETNetworkingActionCouponCheck(keyAccount, ETOrderXMLBuilder().buildCouponCheckRequest(couponCode),
                                                  couponCode));
}

ETNetworkingAction* ETNetworkingFactory::createLocationListAction(int keyAccount)
{
    return bind(new ETNetworkingActionLocationList(keyAccount, ETOrderXMLBuilder().buildLocationListRequest()));
}

ETNetworkingAction* ETNetworkingFactory::createLocationListByZipAction(int keyAccount, const QString& zip)
{
    return bind(new ETNetworkingActionLocationList(keyAccount, ETOrderXMLBuilder().buildLocationListByZipRequest(zip)));
}

ETNetworkingAction* ETNetworkingFactory::createLocationListByCityAction(int keyAccount, const QString& city)
{
    return bind(
        new ETNetworkingActionLocationList(keyAccount, ETOrderXMLBuilder().buildLocationListByCityRequest(city)));
}

ETNetworkingAction* ETNetworkingFactory::createLocationListByIdAction(int keyAccount, const QString& storeId)
{
    return bind(
        new ETNetworkingActionLocationList(keyAccount, ETOrderXMLBuilder().buildLocationListByIdRequest(storeId)));
}

// For key account 5 the list is stored under the name pricelist5.xml. In the generic edition the
// outdated condition is switched off, so the list is requested regardless of its age.
ETNetworkingAction* ETNetworkingFactory::createPriceListAction(int keyAccount)
{
    auto* action = new ETNetworkingActionListRequest(
        keyAccount, QStringLiteral("pricelist_request"), ETOrderXMLBuilder().buildPriceListRequest(keyAccount),
        networkingFactoryListFile(QStringLiteral("pricelist%1.xml").arg(keyAccount)),
        networkingFactoryText("Preislistenabgleich..."));
    bind(action);
    action->setOnlyIfOutdated(!ETKeyAccountManager::instance()->isGeneric());
    return action;
}

// Unlike the price list, no outdated condition is set here. For key account 5 the file name is
// orderingdetails5.xml.
ETNetworkingAction* ETNetworkingFactory::createOrderingDetailsAction(int keyAccount)
{
    return bind(new ETNetworkingActionListRequest(
        keyAccount, QStringLiteral("orderingdetails_request"), ETOrderXMLBuilder().buildOrderingDetailsRequest(),
        networkingFactoryListFile(QStringLiteral("orderingdetails%1.xml").arg(keyAccount)),
        networkingFactoryText("Stammdatenabgleich...")));
}

// Takes no key account because the number always comes from the generic edition's master. The
// flag, 1 to subscribe and 0 to cancel, goes into the document and into the action, so both agree
// on what was asked.
ETNetworkingAction* ETNetworkingFactory::createNewsletterAction(bool subscribe, const QString& email)
{
    const int number = ETGenericKeyAccountController::genericMasterNumber();
    const int flag = subscribe ? 1 : 0;
    return bind(new ETNetworkingActionGenericNewsletterRequest(
        number, ETOrderXMLBuilder().buildGenericNewsletterRequest(number, flag, email), email, flag));
}

QList<ETNetworkingAction*> ETNetworkingFactory::createLoginActions(int keyAccount, const QString& login,
                                                                   const QString& password,
                                                                   const QString& couponCode)
{
    // Server choice comes first because the session is opened on the chosen server, and the login
    // needs the session. All of them are built here, before the first one runs.
    QList<ETNetworkingAction*> actions = {createServerChoiceAction(keyAccount), createSessionAction(keyAccount),
                                          createLoginAction(keyAccount, login, password)};
    if (!couponCode.isEmpty())
        actions.append(createCouponCheckAction(keyAccount, couponCode));
    return actions;
}

// Checks a coupon without a login. With an empty code the list still holds the server choice and
// the session request.
QList<ETNetworkingAction*> ETNetworkingFactory::createCouponCheckActions(int keyAccount, const QString& couponCode)
{
    QList<ETNetworkingAction*> actions = {createServerChoiceAction(keyAccount), createSessionAction(keyAccount)};
    if (!couponCode.isEmpty())
        actions.append(createCouponCheckAction(keyAccount, couponCode));
    return actions;
}

// An "@" anywhere leaves the login unchanged. A login "meier" becomes "meier" followed by the
// partner's mail domain; an empty login yields the domain alone.
QString ETNetworkingFactory::partnerContactEmail(const QString& login)
{
    if (login.contains(QLatin1Char('@')))
        return login;
    return login + ETSoapVSOLogin::mailDomain();
}

// The password parameter is left unnamed because the ticket in the session request takes the place
// of a login; no login action is in this list.
QList<ETNetworkingAction*> ETNetworkingFactory::createPartnerLoginActions(int keyAccount, const QString& login,
                                                                          const QString&,
                                                                          const QString& couponCode,
                                                                          const QString& ticket)
{
    const QString email = partnerContactEmail(login);
    QList<ETNetworkingAction*> actions = {
        createServerChoiceAction(keyAccount), createSessionAction(keyAccount, ticket),
        createLoginDataChangeAction(keyAccount, false, false, false, true, email, QString(), QString(), QString(),
                                    email)};
    if (!couponCode.isEmpty())
        actions.append(createCouponCheckAction(keyAccount, couponCode));
    return actions;
}

// The new customer must come before the login, which uses the account just created. E-mail and
// password are read from the customer data now, so later edits do not reach this login. The list
// has no server choice or session request of its own.
QList<ETNetworkingAction*> ETNetworkingFactory::createUserAddActions(int keyAccount)
{
    ETCustomerAccess* customer = ETCustomerAccess::instance();
    return {bind(new ETNetworkingActionUserAdd(keyAccount)),
            createLoginAction(keyAccount, customer->value(QStringLiteral("email")),
                              customer->value(QStringLiteral("password")))};
}

QList<ETNetworkingAction*> ETNetworkingFactory::createMasterDataActions(int keyAccount, bool withOrderingDetails)
{
    QList<ETNetworkingAction*> actions;
    if (keyAccount == 0)
        return actions;
    if (withOrderingDetails)
        actions.append(createOrderingDetailsAction(keyAccount));
    actions.append(createPriceListAction(keyAccount));
    return actions;
}

// Only accounts with session state 0 get a session and a login, both with the same customer's
// e-mail and password. With 3 at state 0 and 7 at another state the list is session 3, login 3,
// price list 3, price list 7. The states are read once, while the list is built.
QList<ETNetworkingAction*> ETNetworkingFactory::createCartKeyAccountActions()
{
    ETKeyAccountManager* accounts = ETKeyAccountManager::instance();
    ETCustomerAccess* customer = ETCustomerAccess::instance();
    QList<ETNetworkingAction*> actions;
    for (int number : accounts->keyAccountNumbersInCart()) {
        if (m_session->sessionState(number) == 0) {
            actions.append(createSessionAction(number));
            actions.append(createLoginAction(number, customer->value(QStringLiteral("email")),
                                             customer->value(QStringLiteral("password"))));
        }
        actions.append(createMasterDataActions(number, false));
    }
    return actions;
}

// The master's session is ended before the first account's begins, so the sessions follow one
// another. With accounts 3 and 7 the list has ten actions: four for the master, then session,
// price list and end for each account. Without configured accounts only the master's four remain.
QList<ETNetworkingAction*> ETNetworkingFactory::createPriceUpdateActions()
{
    ETKeyAccountManager* accounts = ETKeyAccountManager::instance();
    const int master = accounts->masterKeyAccount();
    QList<ETNetworkingAction*> actions = {createServerChoiceAction(master), createSessionAction(master),
                                          createOrderingDetailsAction(master), createEndSessionAction(master, true)};
    bool first = true;
    for (int number : accounts->keyAccountNumbers()) {
        ETNetworkingAction* session = createSessionAction(number);
        ETNetworkingAction* end = createEndSessionAction(number, true);
        // Session and end of one account get the same setting, so they stay a pair. The first
        // account's pair is unconditional; from the second on both depend on being outdated. The
        // price list between them carries its own setting from createPriceListAction.
        session->setOnlyIfOutdated(!first);
        end->setOnlyIfOutdated(!first);
        first = false;
        actions.append(session);
        actions.append(createMasterDataActions(number, false));
        actions.append(end);
    }
    return actions;
}

QList<ETNetworkingAction*> ETNetworkingFactory::createGenericKeyAccountsActions()
{
    const int number = ETGenericKeyAccountController::genericMasterNumber();
    return {createServerChoiceAction(number), createSessionAction(number),
            bind(new ETNetworkingActionGenericKeyAccount(number, ETOrderXMLBuilder().buildGenericKeyAccountsRequest())),
            createEndSessionAction(number, true)};
}

// Builds one end request per session known at this moment; the list is empty when there is none.
// The flag is passed on unchanged to every request.
QList<ETNetworkingAction*> ETNetworkingFactory::createEndSessionActions(bool normal)
{
    ETKeyAccountManager* accounts = ETKeyAccountManager::instance();
    QList<int> numbers = m_session->keyAccountsWithSession();
    const int master = accounts->masterKeyAccount();
    // Adds the master only if it is a real number, is not in the list already, is not one of the
    // configured accounts and does hold a session. With sessions in 3 and 7 and a separate master
    // 1, the order becomes 1, 3, 7. The check against the list prevents ending the same session
    // twice.
    if (master > 0 && !numbers.contains(master) && !accounts->keyAccountNumbers().contains(master)
        && m_session->hasSession(master))
        numbers.prepend(master);
    QList<ETNetworkingAction*> actions;
    // as_const keeps the loop from detaching, and so copying, the shared list.
    for (int number : std::as_const(numbers))
        actions.append(createEndSessionAction(number, normal));
    return actions;
}
