#pragma once

#include <QList>
#include <QString>

#include <memory>

class ETLabSession;
class ETNetworkingAction;

// The one place that knows which lab requests a task needs, in which order,
// for which key account, with which document and progress text. A screen
// makes a factory on the stack, asks it for an action or a list of them
// (the caller owns them) and hands them to an ETNetworkingController.
// Every action it makes belongs to the factory's lab session: the order
// wizard's run hands its own, any other conversation gets a fresh one.
//
// Logins of the retail partner's own login (connect strategy 2) send the
// password only encrypted: "remote session id|password" with the lab's
// public key ("keyaccount/PublicKey.pem" of the resources), Base64. Without
// a key, or when the encryption fails, the login is refused unsent with
// 1010; the password never goes out in the clear.
//
// Coupons are named by their code; the coupon check reports the lab's
// answer (ETNetworkingActionCouponCheck::couponChecked) to whoever starts
// it, who hands it to the cart.
class ETNetworkingFactory
{
public:
    // A conversation of its own, with a fresh lab session.
    ETNetworkingFactory();
    explicit ETNetworkingFactory(std::shared_ptr<ETLabSession> session);
    ~ETNetworkingFactory();

    ETLabSession& labSession() const { return *m_session; }

    // Code of a login that the factory refused to send.
    static constexpr int LoginRefused = 1010;

    // The server given on the command line, else the search through the
    // server list.
    ETNetworkingAction* createServerChoiceAction(int keyAccount);
    ETNetworkingAction* createSessionAction(int keyAccount);
    ETNetworkingAction* createSessionAction(int keyAccount, const QString& ticket);
    ETNetworkingAction* createEndSessionAction(int keyAccount, bool normal);
    ETNetworkingAction* createLoginAction(int keyAccount, const QString& login, const QString& password);
    ETNetworkingAction* createUserInfoAction(int keyAccount);
    ETNetworkingAction* createAddressInfoAction(int keyAccount);
    ETNetworkingAction* createUserChangeAction(int keyAccount);
    ETNetworkingAction* createFavoriteStoreChangeAction(int keyAccount);
    ETNetworkingAction* createLoginDataChangeAction(int keyAccount, bool changeEmail, bool changePassword,
                                                    bool changeSecurity, bool changeContactEmail,
                                                    const QString& email, const QString& password,
                                                    const QString& question, const QString& answer,
                                                    const QString& contactEmail);
    ETNetworkingAction* createSecQuestionAction(int keyAccount, const QString& login);
    ETNetworkingAction* createSendNewPasswordAction(int keyAccount, const QString& login);
    ETNetworkingAction* createSecAnswerAction(int keyAccount, const QString& login, const QString& answer);
    ETNetworkingAction* createCouponCheckAction(int keyAccount, const QString& couponCode);
    ETNetworkingAction* createLocationListAction(int keyAccount);
    ETNetworkingAction* createLocationListByZipAction(int keyAccount, const QString& zip);
    ETNetworkingAction* createLocationListByCityAction(int keyAccount, const QString& city);
    ETNetworkingAction* createLocationListByIdAction(int keyAccount, const QString& storeId);
    // Sent only when outdated, except in the generic edition.
    ETNetworkingAction* createPriceListAction(int keyAccount);
    ETNetworkingAction* createOrderingDetailsAction(int keyAccount);
    // Subscribes (true) or cancels the newsletter of the generic edition for
    // the address ("genericnewsletter_request" for the generic master
    // number).
    ETNetworkingAction* createNewsletterAction(bool subscribe, const QString& email);

    // Server choice, session, login, and the coupon check last when the
    // code is not empty.
    QList<ETNetworkingAction*> createLoginActions(int keyAccount, const QString& login, const QString& password,
                                                  const QString& couponCode);
    QList<ETNetworkingAction*> createCouponCheckActions(int keyAccount, const QString& couponCode);
    // After the partner's single sign-on: the session opened with its
    // ticket, the login name set as contact e-mail (the partner's mail
    // domain added when it has no "@"), the coupon check. The password is
    // not sent.
    QList<ETNetworkingAction*> createPartnerLoginActions(int keyAccount, const QString& login,
                                                         const QString& password, const QString& couponCode,
                                                         const QString& ticket);
    // The new customer, then the login with the customer's e-mail and
    // password.
    QList<ETNetworkingAction*> createUserAddActions(int keyAccount);
    // None for key account 0; else the ordering details when asked, then
    // the price list.
    QList<ETNetworkingAction*> createMasterDataActions(int keyAccount, bool withOrderingDetails);
    // For every key account with lines in the cart: session and login while
    // not logged in, then its price list.
    QList<ETNetworkingAction*> createCartKeyAccountActions();
    // The master's server choice, session, ordering details and end; then
    // per configured key account its session, price list and end, the
    // session and end sent only when outdated from the second one on.
    QList<ETNetworkingAction*> createPriceUpdateActions();
    // The partner list of a generic edition, for the generic master number:
    // server choice, session, the list download ("generic_keyaccounts.xml")
    // and the end of the session.
    QList<ETNetworkingAction*> createGenericKeyAccountsActions();
    // An end of session per key account holding a session id; first the
    // master key account's (the login session), which is no account of the
    // list where it is kept apart.
    QList<ETNetworkingAction*> createEndSessionActions(bool normal);

    // The contact e-mail of a partner login: the login, with the partner's
    // mail domain when it has no "@".
    static QString partnerContactEmail(const QString& login);

private:
    // Hands the factory's session to the action.
    ETNetworkingAction* bind(ETNetworkingAction* action) const;

    std::shared_ptr<ETLabSession> m_session;
};
