/*
 * Builds the address form and moves its contents between the page, the customer record and the
 * lab. atShow fills the page, from a lab request on the order branch or from the stored record for
 * a CD order, and checkIntegrity then decides whether the user may go on. atNext stores changed
 * fields in the record first and after that saves or sends them. The constructor's flags decide
 * which extra widgets exist, so the pointers to the save box and the login data box can be null.
 */
#include "ETWizardScreenAddress.h"

#include "ETAddressManager.h"
#include "ETCountryRegistry.h"
#include "ETCustomer.h"
#include "ETCustomerConfig.h"
#include "ETNetworkingController.h"
#include "ETNetworkingFactory.h"
#include "ETOrderWizard.h"
#include "ETSignOnOptions.h"

#include <QCheckBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Requests of the customer's own account go to the master key account.
constexpr int addressScreenKeyAccount = 0;

} // namespace

// withExtras adds e-mail, coupon, save box and recent addresses. withLoginDataBox takes effect
// only if the configuration allows login data editing. With editable off the form is built in full
// and then disabled.
ETWizardScreenAddress::ETWizardScreenAddress(ETWizard* wizard, QWidget* parent, bool withExtras,
                                             bool withLoginDataBox, bool editable)
    : ETWizardScreenOrder(wizard)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("addressPage"));
    auto* grid = new QGridLayout(page);
    grid->setSpacing(10);
    grid->setContentsMargins(8, 8, 8, 8);
    // Rows 0 and 16 take the spare height in a ratio of one to two, so the field rows between them
    // are not pulled apart.
    grid->setRowStretch(0, 1);
    grid->setRowStretch(16, 2);
    setWidget(page);
    setLayout(grid);

    auto* intro = new QLabel(tr("<qt>Geben Sie bitte Ihre vollständigen Anschriftsdaten ein. Die mit (*) "
                                "gekennzeichneten Felder müssen ausgefüllt werden.</qt>"),
                             page);
    intro->setWordWrap(true);
    grid->addWidget(intro, 0, 1, 1, 7);

    const ETCountryRegistry* countries = ETCountryRegistry::instance();
    const bool withZip = countries->hasZipPatterns();
    const bool british = isGreatBritain();
    addField(QStringLiteral("salutation"), 2, 1);
    addField(QStringLiteral("firstname"), 3, 1);
    addField(QStringLiteral("lastname"), 3, 4);
    addField(QStringLiteral("company_name"), 4, 1);
    addField(QStringLiteral("street"), 5, 1);
    // The British form puts the city part beside the street and the postal code right of the city,
    // and it has no state field. Fields are not created in reading order here or below;
    // arrangeTabOrder puts the tab order right from the grid positions.
    if (british) {
        addField(QStringLiteral("city_part"), 5, 4);
        addField(QStringLiteral("city"), 6, 1);
        if (withZip)
            addField(QStringLiteral("zip"), 6, 4);
        addField(QStringLiteral("country"), 7, 4);
    } else {
        addField(QStringLiteral("city_part"), 6, 1);
        // With postal code patterns the code sits at (8,1) and the city at (8,4). Without them
        // there is no code field, and the city moves to column 1 to leave no gap.
        addField(QStringLiteral("city"), 8, withZip ? 4 : 1);
        if (withZip)
            addField(QStringLiteral("zip"), 8, 1);
        addField(QStringLiteral("country"), 7, 1);
        if (countries->hasStates())
            addField(QStringLiteral("state_province"), 7, 4);
    }
    addField(QStringLiteral("cellularphone"), 9, 1);
    addField(QStringLiteral("phone"), 9, 4);

    if (withExtras) {
        addField(QStringLiteral("email"), 10, 1);
        addField(QStringLiteral("pseudo_coupon"), 15, 1);
        auto* couponHint = new QLabel(tr("<b>Bitte achten Sie darauf, dass der Gutschein auch für das von Ihnen "
                                         "bestellte Produkt gültig ist. Ansonsten kann kein Rabatt gewährt werden.</b>"),
                                      page);
        couponHint->setWordWrap(true);
        grid->addWidget(couponHint, 15, 4, 2, 3, Qt::AlignTop);

        // The row widget takes no tab itself; arrangeTabOrder finds the check box among its
        // children.
        auto* saveRow = new QWidget(page);
        auto* saveLayout = new QHBoxLayout(saveRow);
        saveLayout->setContentsMargins(0, 0, 0, 0);
        saveLayout->setSpacing(0);
        m_saveDataBox = new QCheckBox(saveRow);
        m_saveDataBox->setObjectName(QStringLiteral("saveDataBox"));
        saveLayout->addWidget(m_saveDataBox, 0, Qt::AlignRight | Qt::AlignVCenter);
        saveLayout->addWidget(new QLabel(tr("persönliche Daten auf der Festplatte speichern"), saveRow), 8);
        saveLayout->addStretch();
        grid->addWidget(saveRow, 12, 1, 1, 6);

        m_recentButton = new QPushButton(tr("zuletzt gespeicherte Adressen..."), page);
        m_recentButton->setObjectName(QStringLiteral("recentAddressesButton"));
        m_recentButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        grid->addWidget(m_recentButton, 1, 4, 1, 2, Qt::AlignRight);
        ETAddressManager* addresses = ETAddressManager::instance();
        connect(m_recentButton, &QPushButton::clicked, addresses,
                &ETAddressManager::showRecentAddressesButtonClicked);
        addresses->setup(this, page, british);

        ETCustomer::instance()->addWideFieldWidget(page, QStringLiteral("accept_news_letter"), grid, 13, 1, 6);
        grid->setRowMinimumHeight(13, 30);
    } else {
        const ETSignOnOptions options = ETSignOnOptions::current();
        // Either strategy alone is enough to ask for a contact address. The form with extras has
        // its e-mail field instead.
        if (options.useraddStrategy() == ETSignOnOptions::ContactEmail
            || options.connectStrategy() == ETSignOnOptions::SingleSignOn)
            addField(QStringLiteral("contact_email"), 11, 1);
    }

    // Uses rows 12 and 13, which the extras fill with the save row and the newsletter field. The
    // factory never sets both flags, and a new caller should not either.
    if (withLoginDataBox && ETCustomerConfig::instance()->loginDataEditing()) {
        ETCustomer::instance()->addWideFieldWidget(page, QStringLiteral("accept_news_letter"), grid, 12, 1, 6);
        m_loginDataBox = new QCheckBox(tr(" Ich möchte meine Login-Daten ändern"), page);
        m_loginDataBox->setObjectName(QStringLiteral("loginDataBox"));
        grid->addWidget(m_loginDataBox, 13, 1, 1, 6);
    }
    addFieldMessages(14, 1, 6);

    if (!editable) {
        // Runs after all fields and the message line have been placed, so it reaches every widget
        // made so far. The notice is created afterwards and therefore stays enabled.
        for (QWidget* child : page->findChildren<QWidget*>())
            child->setEnabled(false);
        if (!withExtras) {
            auto* notice = new QLabel(tr("Die Daten können Sie bei unserem zentralen Service im Web ändern"), page);
            notice->setObjectName(QStringLiteral("notEditableNotice"));
            grid->addWidget(notice, 0, 2, 1, 5);
        }
    }
}

ETWizardScreenAddress::~ETWizardScreenAddress() = default;

bool ETWizardScreenAddress::appropriate()
{
    const ETOrderWizard* wizard = orderWizard();
    // Outside an order wizard both tests come out false, so the page applies.
    return !isPasswordForgotten() && !(wizard && wizard->isNewUser());
}

bool ETWizardScreenAddress::checkIntegrity()
{
    return fieldsValid();
}

bool ETWizardScreenAddress::atShow()
{
    ETCustomer* customer = ETCustomer::instance();
    if (isOrderBranch()) {
        // The fields are loaded only if the request succeeded, as they show what it brought into
        // the customer record. The next button is set either way, and a failure is passed on as
        // false.
        ETNetworkingController networking(
            ETNetworkingFactory(labSession()).createUserInfoAction(addressScreenKeyAccount));
        const bool ok = networking.execute();
        if (ok) {
            loadFields();
            // A last name in the record counts as a sign that data is there. The box is ticked in
            // that case, but not cleared in the other.
            if (m_saveDataBox && !customer->value(QStringLiteral("lastname")).isEmpty())
                m_saveDataBox->setChecked(true);
        }
        setNextEnabled(checkIntegrity());
        return ok;
    }
    if (isCDOrder()) {
        ETAddressManager::instance()->showRecentButton(m_recentButton);
        // The stored record must be read before loadFields copies it to the page, and the last
        // name test below relies on it too.
        customer->load();
    } else {
        qWarning() << "ETWizardScreenAddress::atShow() for inappropriate screen";
    }
    loadFields();
    if (m_saveDataBox && !customer->value(QStringLiteral("lastname")).isEmpty())
        m_saveDataBox->setChecked(true);
    // Comes after loading, because the check looks at what the page now holds.
    setNextEnabled(checkIntegrity());
    return true;
}

bool ETWizardScreenAddress::atNext()
{
    if (!ETCustomerConfig::instance()->modifyEnabled())
        return true;
    // Going through the page without a change neither saves anything nor sends the lab a request.
    if (fieldsUnchanged())
        return true;
    // Has to come first: save(), rememberAddress() and the change request are handed no field
    // values, so the record must already hold the new ones.
    storeFields();
    ETCustomer* customer = ETCustomer::instance();
    if (m_saveDataBox && m_saveDataBox->isChecked()) {
        customer->save();
        ETAddressManager::instance()->rememberAddress();
    }
    if (isOrderBranch()) {
        ETNetworkingController networking(
            ETNetworkingFactory(labSession()).createUserChangeAction(addressScreenKeyAccount));
        // The result of the request decides: if the lab could not be told of the change, the user
        // stays on the page.
        return networking.execute();
    }
    // A CD order needs no request, so storing the fields is enough. In any other state the answer
    // is false and the page stays.
    return isCDOrder();
}
