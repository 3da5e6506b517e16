/*
 * Builds the login page and turns what is entered there into one list of network requests. The
 * constructor reads the sign-on options to decide which choices exist; a choice that is not
 * offered leaves its pointer null, and the state tests read null as a fixed answer. Going on
 * settles the mode (login, new user or forgotten password), passes it to the order wizard,
 * collects the requests for that mode, connects the coupon checks to the cart and then runs the
 * controller. The products are loaded only after that run has succeeded.
 */
#include "ETWizardScreenLogin.h"

#include "ETApplicationConfig.h"
#include "ETCustomer.h"
#include "ETKeyAccountManager.h"
#include "ETLabSession.h"
#include "ETNetworking.h"
#include "ETNetworkingActionCouponCheck.h"
#include "ETNetworkingController.h"
#include "ETNetworkingError.h"
#include "ETNetworkingFactory.h"
#include "ETOrderGroup.h"
#include "ETOrderWizard.h"
#include "ETPlatformIndependent.h"
#include "ETProductRegistry.h"
#include "ETSignOnOptions.h"
#include "ETSoapVSOLogin.h"
#include "ETWidgetFactory.h"
#include "ETWizard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The lengths the lab accepts.
constexpr int LoginScreenEmailLength = 129;
constexpr int LoginScreenPasswordLength = 32;
constexpr int LoginScreenCouponLength = 16;

// The stand-in password that the later key-account logins send after the
// retail partner's own login accepted the user: a setting of the edition,
// held in the customer record's memory only and never logged.
QString loginScreenPlaceholderPassword()
{
    return ETApplicationConfig::instance()->getAttribute(QStringLiteral("retailpartner"),
                                                         QStringLiteral("placeholderpassword"), QStringLiteral("KWQ"));
}

QLabel* loginScreenLabel(const QString& text, QWidget* parent, bool wordWrap)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(wordWrap);
    return label;
}

// A label naming an e-mail address of the sign-on options; the address is
// shown as text, never as markup.
QLabel* loginScreenMailLabel(const QString& text, const QString& target, QWidget* parent)
{
    // The rich text format is set explicitly, so Qt does not have to guess it from the translated
    // text. Only the target is escaped; the markup of the text itself must survive.
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setText(text.arg(target.toHtmlEscaped()));
    label->setWordWrap(true);
    return label;
}

} // namespace

ETWizardScreenLogin::ETWizardScreenLogin(ETWizard* wizard, bool simpleMode)
    : ETWizardScreenNetBranch(wizard)
    , m_simpleMode(simpleMode)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("loginPage"));
    // Rows from the top: 0 login text, 1 e-mail, 2 password, 3 recovery, 5 new user, 7 and 8
    // coupon. Rows 4 and 6 hold no widget and share the spare height 1 to 3. Column 0 is kept for
    // the radio buttons, so a new widget must respect these numbers.
    auto* grid = new QGridLayout(page);
    grid->setSpacing(10);
    grid->setContentsMargins(25, 25, 25, 25);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 10);
    grid->setRowStretch(4, 1);
    grid->setRowStretch(6, 3);

    ETWidgetFactory* widgets = ETWidgetFactory::instance();
    auto* emailLabel = new QLabel(tr("eMail Adresse"), page);
    emailLabel->setObjectName(QStringLiteral("email"));
    grid->addWidget(emailLabel, 1, 1, Qt::AlignRight);
    m_emailEdit = widgets->createLineEdit(25, page, "emailEdit", wizard);
    m_emailEdit->setMaxLength(LoginScreenEmailLength);
    grid->addWidget(m_emailEdit, 1, 2, Qt::AlignLeft);

    auto* passwordLabel = new QLabel(tr("Passwort"), page);
    passwordLabel->setObjectName(QStringLiteral("Passwort"));
    grid->addWidget(passwordLabel, 2, 1, Qt::AlignRight);
    m_passwordEdit = widgets->createLineEdit(8, page, "PasswordEdit", wizard);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_passwordEdit->setMaxLength(LoginScreenPasswordLength);
    grid->addWidget(m_passwordEdit, 2, 2, Qt::AlignLeft);

    // textChanged also fires when the program sets a different text, so the address that atShow()
    // fills in selects the registered user too. In the simple mode there is no radio button and
    // the slot returns at once.
    connect(m_emailEdit, &QLineEdit::textChanged, this, &ETWizardScreenLogin::enableRegisteredRadioButton);
    connect(m_passwordEdit, &QLineEdit::textChanged, this, &ETWizardScreenLogin::enableRegisteredRadioButton);

    if (m_simpleMode) {
        grid->addWidget(loginScreenLabel(tr("<qt>Bitte geben loggen Sie sich ein:</qt>"), page, true), 0, 1, 1, 2);
        grid->addWidget(loginScreenLabel(tr("<qt>Sie können sich über unsere Internetseite bei der zentralen "
                                            "Loginverwaltung anmelden, bzw. dort auch ihre Benutzerdaten "
                                            "ändern.</qt>"),
                                         page, true),
                        5, 1, 1, 2);
    } else {
        // The sign-on options shape the page only in this mode. The simple mode has neither a
        // recovery box nor a new-user choice, so both state tests are false there, yet atNext()
        // still follows the connect strategy of the options.
        const ETSignOnOptions options = ETSignOnOptions::current();
        const int registration = options.useraddStrategy();
        QWidget* recovery = createRecoveryWidget(page, options.passwordStrategy(), options.passwordTarget());
        // Only these two strategies let a new user go on within the wizard, so only they need the
        // radio buttons. With the others both radio pointers stay null and isNewUserChosen() is
        // false.
        if (registration == ETSignOnOptions::StrategyUnknown || registration == ETSignOnOptions::ContactEmail) {
            m_userGroup = new QButtonGroup(page);
            m_userGroup->setExclusive(true);
            m_newUserRadio = new QRadioButton(page);
            m_newUserRadio->setObjectName(QStringLiteral("newUserRadio"));
            m_registeredRadio = new QRadioButton(page);
            m_registeredRadio->setObjectName(QStringLiteral("registeredUserRadio"));
            m_userGroup->addButton(m_registeredRadio);
            m_userGroup->addButton(m_newUserRadio);
            // A new user is the initial choice; a stored e-mail address moves it to the registered
            // user when the page is shown.
            m_newUserRadio->setChecked(true);
            grid->addWidget(m_newUserRadio, 5, 0);
            grid->addWidget(m_registeredRadio, 0, 0);
            for (QRadioButton* radio : {m_newUserRadio, m_registeredRadio})
                connect(radio, &QRadioButton::clicked, wizard, qOverload<>(&ETWizard::checkIntegrity));
            grid->addWidget(recovery, 3, 2);
        } else {
            grid->addWidget(recovery, 3, 1, 1, 2);
        }
        grid->addWidget(loginScreenLabel(tr("<qt>Ich habe schon ein Benutzerkonto. Deshalb kann ich mich durch "
                                            "Eingabe meiner E-Mail-Adresse und meines Passworts beim System "
                                            "anmelden.</qt>"),
                                         page, true),
                        0, 1, 1, 2);
        // A null result leaves row 5 empty, so nothing may be added to the grid for it.
        if (QWidget* newUser = createNewUserWidget(page, registration, options.useraddTarget()))
            grid->addWidget(newUser, 5, 1, 1, 2);
    }

    // Without coupons in this edition m_couponEdit stays null, and atNext() then works with an
    // empty code.
    if (ETApplicationConfig::instance()->enableCoupons()) {
        auto* couponText = loginScreenLabel(
            tr("<qt>Sofern Sie über einen Gutschein verfügen, geben Sie bitte Ihre Gutscheinnummer ein.</qt>"), page,
            false);
        couponText->setObjectName(QStringLiteral("coupon"));
        grid->addWidget(couponText, 7, 0, 1, 3);
        grid->addWidget(new QLabel(QStringLiteral("<qt>") + tr("Gutscheinnummer") + QStringLiteral("</qt>"), page),
                        8, 0, 1, 2);
        m_couponEdit = widgets->createLineEdit(16, page, "couponEdit", wizard);
        m_couponEdit->setMaxLength(LoginScreenCouponLength);
        grid->addWidget(m_couponEdit, 8, 2);
    }

    setWidget(page);
    setLayout(grid);
}

ETWizardScreenLogin::~ETWizardScreenLogin() = default;

QWidget* ETWizardScreenLogin::createRecoveryWidget(QWidget* page, int strategy, const QString& target)
{
    // Only the tick box takes part in the wizard's own flow. The other strategies leave
    // m_forgottenBox null, so isPasswordForgottenChosen() is false and a password is required to
    // go on. The caller adds the result without a test, which is why the default returns an empty
    // widget and not null.
    switch (strategy) {
    case ETSignOnOptions::StrategyUnknown:
    case ETSignOnOptions::JustPressButton: {
        m_forgottenBox = new QCheckBox(tr("Passwort vergessen!"), page);
        m_forgottenBox->setObjectName(QStringLiteral("passwordForgottenBox"));
        connect(m_forgottenBox, &QCheckBox::clicked, wizard(), qOverload<>(&ETWizard::checkIntegrity));
        return m_forgottenBox;
    }
    case ETSignOnOptions::SendEmail:
        return loginScreenMailLabel(tr("Passwort vergessen? Senden Sie bitte eine Email an <em>%1</em>."), target,
                                    page);
    case ETSignOnOptions::GotoUrl: {
        auto* box = new QWidget(page);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(tr("<b>Passwort vergessen?</b>"), box));
        auto* button = new QPushButton(tr("Passwort erneuern"), box);
        button->setObjectName(QStringLiteral("newPasswordButton"));
        connect(button, &QPushButton::clicked, this, &ETWizardScreenLogin::openBrowserNewPassword);
        row->addWidget(button);
        row->addStretch();
        return box;
    }
    default:
        return new QWidget(page);
    }
}

QWidget* ETWizardScreenLogin::createNewUserWidget(QWidget* page, int strategy, const QString& target)
{
    // The first two strategies are those for which the constructor also made the radio buttons, so
    // the plain text here serves as the caption of the new-user button. The mail and browser
    // variants stand without a button.
    switch (strategy) {
    case ETSignOnOptions::StrategyUnknown:
    case ETSignOnOptions::ContactEmail:
        return loginScreenLabel(tr("<qt>Ich bin ein neuer Benutzer.</qt>"), page, true);
    case ETSignOnOptions::SendEmail:
        return loginScreenMailLabel(tr("Wollen Sie sich neu anmelden? Senden Sie bitte eine Email an <em>%1</em>."),
                                    target, page);
    case ETSignOnOptions::GotoUrl: {
        auto* box = new QWidget(page);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(tr("Neuer Benutzer?"), box));
        auto* button = new QPushButton(tr("Neuen Benutzer anmelden"), box);
        button->setObjectName(QStringLiteral("newUserButton"));
        connect(button, &QPushButton::clicked, this, &ETWizardScreenLogin::openBrowserNewUser);
        row->addWidget(button);
        row->addStretch();
        return box;
    }
    case ETSignOnOptions::JustPressButton:
        return nullptr;
    default:
        return new QWidget(page);
    }
}

bool ETWizardScreenLogin::isPasswordForgottenChosen() const
{
    // A missing radio button counts as chosen, since then the page knows registered users only. A
    // box left ticked while the new user is chosen does not count, so this and isNewUserChosen()
    // are never both true.
    return m_forgottenBox && m_forgottenBox->isChecked() && (!m_registeredRadio || m_registeredRadio->isChecked());
}

bool ETWizardScreenLogin::isNewUserChosen() const
{
    return m_newUserRadio && m_newUserRadio->isChecked();
}

void ETWizardScreenLogin::enableRegisteredRadioButton(const QString& text)
{
    // Emptying a field must not change the choice, so only a non-empty text selects the registered
    // user.
    if (!m_registeredRadio || text.isEmpty())
        return;
    m_registeredRadio->setChecked(true);
    // The radio buttons report to the wizard through clicked, which setChecked() does not emit, so
    // the check is requested here.
    wizard()->checkIntegrity();
}

void ETWizardScreenLogin::openBrowserNewPassword()
{
    // The target is read at the time of the click. The same option value serves as a mail address
    // under the SendEmail strategy; the button that leads here exists only under GotoUrl.
    ETPlatformIndependent::instance()->startBrowser(ETSignOnOptions::current().passwordTarget());
}

void ETWizardScreenLogin::openBrowserNewUser()
{
    ETPlatformIndependent::instance()->startBrowser(ETSignOnOptions::current().useraddTarget());
}

bool ETWizardScreenLogin::checkIntegrity()
{
    // A new user needs no entry at all. For a registered user the address must be filled, and the
    // password too unless it is reported forgotten. Only emptiness is tested here, so an address
    // of any form lets the user go on.
    if (isNewUserChosen())
        return true;
    return !m_emailEdit->text().isEmpty() && (isPasswordForgottenChosen() || !m_passwordEdit->text().isEmpty());
}

bool ETWizardScreenLogin::atBack()
{
    return true;
}

bool ETWizardScreenLogin::atShow()
{
    ETCustomer* customer = ETCustomer::instance();
    // The record is loaded before its address is copied into the field. If that differs from the
    // text shown, the change signal runs enableRegisteredRadioButton() before the sessions below
    // are ended.
    customer->load();
    m_emailEdit->setText(customer->value(QStringLiteral("email")));

    // Whatever an earlier pass opened is closed, so the login starts afresh.
    ETKeyAccountManager* accounts = ETKeyAccountManager::instance();
    // Account 0 and the master account are listed even if the manager does not name them. The test
    // in the loop keeps it from adding a number twice: with master 5 and the numbers 5 and 7 the
    // list becomes 0, 5, 7.
    QList<int> keyAccounts{0, accounts->masterKeyAccount()};
    for (int number : accounts->keyAccountNumbers()) {
        if (!keyAccounts.contains(number))
            keyAccounts.append(number);
    }
    ETNetworking::instance()->endSessions(*labSession(), keyAccounts, QStringLiteral("abort"));

    // The page also works in a wizard that is no order wizard, so the pointer is tested here and
    // in atNext().
    if (ETOrderWizard* order = orderWizard())
        order->setNewUser(false);
    return true;
}

bool ETWizardScreenLogin::collectLoginActions(QList<ETNetworkingAction*>& actions, int keyAccount,
                                              const QString& email, const QString& password,
                                              const QString& couponCode, int connectStrategy)
{
    ETNetworkingFactory factory(labSession());
    switch (connectStrategy) {
    case ETSignOnOptions::SingleSignOn: {
        // The single sign-on is settled here, before any lab request is built, because those
        // requests carry the ticket that a successful login leaves behind.
        ETSoapVSOLogin* partner = ETSoapVSOLogin::instance();
        // Wrong login data and a sign-on service or proxy out of reach are
        // told apart; the latter may be tried again at once.
        while (!partner->login(email, password)) {
            const ETNetworkingError failure(partner->failureCode());
            // askRetry() is evaluated first, so it also runs for code 2, but that code ends the
            // loop whatever the answer. With any other code, agreeing repeats the login with the
            // same e-mail and password.
            if (!failure.askRetry(wizard()) || failure.code() == 2)
                return false;
        }
        actions << factory.createPartnerLoginActions(keyAccount, email, password, couponCode, partner->ticket());
        return true;
    }
    case ETSignOnOptions::RetailPartnerLogin: {
        // The retail partner's login needs the lab's remote session first;
        // whatever this run answers, the login list below opens its own.
        ETNetworkingController first(factory.createCouponCheckActions(keyAccount, QString()));
        // This runs at once, ahead of the list that atNext() executes later, and its result is
        // deliberately not read.
        first.execute();
        actions << factory.createLoginActions(keyAccount, email, password, couponCode);
        return true;
    }
    default:
        actions << factory.createLoginActions(keyAccount, email, password, couponCode);
        return true;
    }
}

bool ETWizardScreenLogin::atNext()
{
    ETOrderWizard* order = orderWizard();
    const bool newUser = isNewUserChosen();
    const bool forgotten = isPasswordForgottenChosen();
    if (order) {
        // The wizard learns the mode before any request is made, so these values stay set even if
        // the login fails. A forgotten password switches the order branch off; a login and a new
        // user switch it on.
        order->setNewUser(newUser);
        order->setPasswordForgotten(forgotten);
        order->setOrderBranch(!forgotten);
    }
    // simplified() trims the code and reduces inner runs of white space to one blank, so " AB  12
    // " is sent as "AB 12".
    const QString couponCode = m_couponEdit ? m_couponEdit->text().simplified() : QString();
    const QString email = m_emailEdit->text();
    const int master = ETKeyAccountManager::instance()->masterKeyAccount();
    // Read once, so that the choice of requests and the password replacement after the run follow
    // the same strategy.
    const int connectStrategy = ETSignOnOptions::current().connectStrategy();

    ETNetworkingFactory factory(labSession());
    QList<ETNetworkingAction*> actions;
    // Neither mode has login data to check, so the coupon check actions take the place of the
    // login. Only a forgotten password hands the typed address to the order wizard; for a new user
    // it is not passed on.
    if (newUser || forgotten) {
        if (forgotten && order)
            order->setLoginEmail(email);
        actions << factory.createCouponCheckActions(master, couponCode);
    } else {
        ETCustomer* customer = ETCustomer::instance();
        // Loading comes before the two assignments, so the typed values are the last ones set when
        // the record is saved.
        customer->load();
        customer->setValue(QStringLiteral("email"), email);
        customer->setValue(QStringLiteral("password"), m_passwordEdit->text());
        customer->save();
        if (order)
            order->setLoginEmail(email);
        // A refused sign-on leaves here, before the coupons are cleared and before the controller
        // exists. The customer record has already taken the typed values by then.
        if (!collectLoginActions(actions, master, email, m_passwordEdit->text(), couponCode, connectStrategy))
            return false;
    }
    // The master data requests are appended in every mode and stand behind the login or coupon
    // requests in the list.
    actions << factory.createMasterDataActions(master, true);
    // The coupon field as it reads now is the only coupon of this order: one
    // checked on an earlier pass through this page, whose code the customer
    // has since changed or deleted, must not stay on the cart's orders.
    ETOrderGroup::instance()->clearCoupons();
    // A coupon the lab confirms goes to the cart order where it gives the
    // largest discount, while its check runs.
    for (ETNetworkingAction* action : std::as_const(actions)) {
        // The list mixes several kinds of actions, so the cast picks out the coupon checks. The
        // connection must be made before execute(), and being direct it runs applyCouponReply()
        // inside the emit, so the cart is updated before the action goes on.
        if (auto* check = qobject_cast<ETNetworkingActionCouponCheck*>(action))
            connect(check, &ETNetworkingActionCouponCheck::couponChecked, ETOrderGroup::instance(),
                    &ETOrderGroup::applyCouponReply, Qt::DirectConnection);
    }

    ETNetworkingController controller(actions);
    const bool ok = controller.execute();
    if (ok) {
        // Replaced only after a successful run, because the requests above were built with the
        // typed password. New users and forgotten passwords made no login, so their record is left
        // alone.
        if (!newUser && !forgotten && connectStrategy == ETSignOnOptions::RetailPartnerLogin)
            ETCustomer::instance()->setValue(QStringLiteral("password"), loginScreenPlaceholderPassword());
        ETProductRegistry::instance()->loadAllProducts();
    }
    return ok;
}
