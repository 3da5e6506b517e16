/*
 * Builds the registration form and, on going on, sends the typed data to the lab as a new
 * customer. The constructor lays out the fields by the current sign-on options and country rules,
 * so the form's shape is fixed once the screen exists. The wizard's new-user flag decides whether
 * the page applies; atNext() stores the fields, then runs the request, and clears that flag only
 * on success.
 */
#include "ETWizardScreenRegistration.h"

#include "ETApplicationConfig.h"
#include "ETCountryRegistry.h"
#include "ETCustomer.h"
#include "ETNetworkingController.h"
#include "ETNetworkingFactory.h"
#include "ETOrderWizard.h"
#include "ETSignOnOptions.h"

#include <QGridLayout>
#include <QLabel>

ETWizardScreenRegistration::ETWizardScreenRegistration(ETWizard* wizard, QWidget* parent)
    : ETWizardScreenNetOrderBranch(wizard)
{
    ETCustomer* customer = ETCustomer::instance();
    // The configured default replaces any consent value the shared customer already held, before
    // the consent widget is made below.
    customer->setValue(QStringLiteral("accept_news_letter"),
                       ETApplicationConfig::instance()->acceptNewsLetter() ? QStringLiteral("1") : QStringLiteral("0"));

    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("registrationPage"));
    auto* grid = new QGridLayout(page);
    grid->setSpacing(10);
    grid->setContentsMargins(15, 15, 15, 15);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(11, 2);
    // Fields start in columns 1 and 4; the outer columns 0 and 7 share the spare width 1 to 2.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(7, 2);
    setWidget(page);
    setLayout(grid);

    auto* intro = new QLabel(tr("<qt>\tGeben Sie bitte Ihre persönlichen Daten ein. Die mit einem Stern (*) "
                                "gekennzeichneten Felder müssen ausgefüllt werden.</qt>"),
                             page);
    intro->setWordWrap(true);
    grid->addWidget(intro, 0, 0, 1, 7);

    const ETSignOnOptions options = ETSignOnOptions::current();
    // With a contact e-mail every field from the password on moves a row down.
    const int b = options.useraddStrategy() == ETSignOnOptions::ContactEmail ? 1 : 0;
    const ETCountryRegistry* countries = ETCountryRegistry::instance();
    const bool withZip = countries->hasZipPatterns();

    addField(QStringLiteral("email"), 1, 1, true);
    if (b == 1)
        addField(QStringLiteral("contact_email"), 2, 1);
    addField(QStringLiteral("password"), 2 + b, 1, true);
    addField(QStringLiteral("passwordCheck"), 2 + b, 4, true);
    // Only this strategy asks for the question and its answer; otherwise row 3 + b stays empty and
    // the rows below keep their numbers.
    if (options.passwordStrategy() == ETSignOnOptions::StrategyUnknown) {
        addField(QStringLiteral("securityQ"), 3 + b, 1, true);
        addField(QStringLiteral("securityA"), 3 + b, 4, true);
    }
    addField(QStringLiteral("salutation"), 4 + b, 1);
    addField(QStringLiteral("firstname"), 5 + b, 1);
    addField(QStringLiteral("lastname"), 5 + b, 4);
    addField(QStringLiteral("company_name"), 7 + b, 1);
    addField(QStringLiteral("street"), 8 + b, 1);
    // With b = 0 the British form has city and zip in row 9 and the country in row 10; the other
    // form has the country in row 10, then zip and city in row 11, where the city moves to column
    // 1 if there is no zip field.
    if (isGreatBritain()) {
        addField(QStringLiteral("city_part"), 8 + b, 4);
        addField(QStringLiteral("city"), 9 + b, 1);
        if (withZip)
            addField(QStringLiteral("zip"), 9 + b, 4);
        addField(QStringLiteral("country"), 10 + b, 4);
    } else {
        addField(QStringLiteral("city_part"), 9 + b, 1);
        addField(QStringLiteral("city"), 11 + b, withZip ? 4 : 1);
        if (withZip)
            addField(QStringLiteral("zip"), 11 + b, 1);
        addField(QStringLiteral("country"), 10 + b, 1);
        if (countries->hasStates())
            addField(QStringLiteral("state_province"), 10 + b, 4);
    }
    addField(QStringLiteral("cellularphone"), 12 + b, 1);
    addField(QStringLiteral("phone"), 12 + b, 4);
    // With b = 1 this lands in row 14 and the messages in row 15.
    customer->addWideFieldWidget(page, QStringLiteral("accept_news_letter"), grid, 13 + b, 1, 6);
    addFieldMessages(14 + b, 1, 6);
}

ETWizardScreenRegistration::~ETWizardScreenRegistration() = default;

// Without an order wizard there is no flag to ask, and the page does not apply.
bool ETWizardScreenRegistration::appropriate()
{
    const ETOrderWizard* wizard = orderWizard();
    return isOrderBranch() && wizard && wizard->isNewUser();
}

bool ETWizardScreenRegistration::checkIntegrity()
{
    return fieldsValid();
}

bool ETWizardScreenRegistration::atShow()
{
    return true;
}

bool ETWizardScreenRegistration::atNext()
{
    storeFields();
    ETNetworkingController networking(ETNetworkingFactory(labSession()).createUserAddActions(0));
    const bool ok = networking.execute();
    // After a failure the flag stays set, so the page still applies for another try.
    if (ok) {
        if (ETOrderWizard* wizard = orderWizard())
            wizard->setNewUser(false);
        // The new customer is logged in with the e-mail: the next order's
        // login offers it, as after any login (the rest of what was typed
        // stays in memory).
        ETCustomer::instance()->save({QStringLiteral("email")});
    }
    return ok;
}
