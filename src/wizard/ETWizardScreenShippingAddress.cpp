/*
 * Offers two radio buttons and, for the second, the shipping fields of the customer record. The
 * constructor places the fields to suit the country, and the billing button's toggled signal
 * drives enableDisableFields(), which in turn has the wizard check the page again. atShow()
 * fetches the address from the lab before it loads the fields, and atNext() turns the chosen
 * button and the state of the fields into a shipping mode on the shared ETCustomer.
 */
#include "ETWizardScreenShippingAddress.h"

#include "ETCountryRegistry.h"
#include "ETCustomer.h"
#include "ETCustomerConfig.h"
#include "ETCustomerDescription.h"
#include "ETNetworkingController.h"
#include "ETNetworkingFactory.h"
#include "ETOrderGroup.h"
#include "ETWizard.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

ETWizardScreenShippingAddress::ETWizardScreenShippingAddress(ETWizard* wizard, QWidget* parent, bool editable)
    : ETWizardScreenOrder(wizard)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("shippingAddressPage"));
    auto* grid = new QGridLayout(page);
    grid->setSpacing(8);
    grid->setContentsMargins(15, 15, 15, 15);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(12, 2);
    setWidget(page);
    setLayout(grid);

    // The text ends with an opening tag: that is how the translations know it.
    auto* intro = new QLabel(tr("<qt>Sie können die Bestellung zu sich nach Hause schicken lassen, oder zu einer "
                                "anderen Adresse. Diese Adresse können Sie auf diesem Bildschirm angeben.<qt>"),
                             page);
    intro->setWordWrap(true);
    grid->addWidget(intro, 0, 0, 1, 9);

    const ETCountryRegistry* countries = ETCountryRegistry::instance();
    const bool withZip = countries->hasZipPatterns();
    addField(QStringLiteral("shipsalutation"), 3, 1);
    addField(QStringLiteral("shipfirstname"), 4, 1);
    addField(QStringLiteral("shiplastname"), 4, 4);
    addField(QStringLiteral("shipcompany_name"), 5, 1);
    addField(QStringLiteral("shipstreet"), 6, 1);
    if (isGreatBritain()) {
        addField(QStringLiteral("shipcity_part"), 6, 4);
        addField(QStringLiteral("shipcity"), 7, 1);
        if (withZip)
            addField(QStringLiteral("shipzip"), 7, 4);
        addField(QStringLiteral("shipstate_province"), 8, 1);
        addField(QStringLiteral("shipcountry"), 8, 4);
    } else {
        addField(QStringLiteral("shipcity_part"), 7, 1);
        // City and postal code share row 9: with a postal code, that takes column 1 and the city
        // column 4; without one the city moves to column 1 and leaves no gap.
        addField(QStringLiteral("shipcity"), 9, withZip ? 4 : 1);
        if (withZip)
            addField(QStringLiteral("shipzip"), 9, 1);
        if (countries->hasStates())
            addField(QStringLiteral("shipstate_province"), 8, 4);
        addField(QStringLiteral("shipcountry"), 8, 1);
    }

    m_billingButton = new QRadioButton(tr("Bitte an meine Rechnungsadresse schicken"), page);
    m_billingButton->setObjectName(QStringLiteral("billingAddressButton"));
    grid->addWidget(m_billingButton, 1, 0, 1, 9);
    // One connection is enough: the buttons exclude each other, so choosing the other one unchecks
    // this one, and its toggled(false) enables the fields.
    connect(m_billingButton, &QRadioButton::toggled, this, &ETWizardScreenShippingAddress::enableDisableFields);
    m_otherButton = new QRadioButton(tr("Bitte an folgende Adresse schicken:"), page);
    m_otherButton->setObjectName(QStringLiteral("otherAddressButton"));
    grid->addWidget(m_otherButton, 2, 0, 1, 9);
    auto* choice = new QButtonGroup(page);
    choice->setExclusive(true);
    choice->addButton(m_billingButton);
    choice->addButton(m_otherButton);
    // Checked only after the fields exist and the signal is connected, so this first toggle
    // already disables them.
    m_billingButton->setChecked(true);
    // Says why a key went nowhere (a field at its length), and which fields
    // the delivery address still lacks: the page's text does not say what
    // its stars mean.
    addFieldMessages(10, 1, 8, true);

    // findChildren() goes through all levels, so the radio buttons are disabled too and the user
    // cannot toggle the fields back on. The notice is created after the loop and therefore stays
    // enabled.
    if (!editable) {
        for (QWidget* child : page->findChildren<QWidget*>())
            child->setEnabled(false);
        auto* notice = new QLabel(tr("Die Daten können Sie bei unserem zentralen Service im Web ändern"), page);
        notice->setObjectName(QStringLiteral("notEditableNotice"));
        grid->addWidget(notice, 0, 2, 1, 5);
    }
}

ETWizardScreenShippingAddress::~ETWizardScreenShippingAddress() = default;

// The wizard is asked to check only while this page is current, so the toggle made in the
// constructor does not start a check on behalf of another page.
void ETWizardScreenShippingAddress::enableDisableFields(bool off)
{
    // A key such as shipzip stands for two widgets, shipzipEdit and shipzipDescription. Fields the
    // constructor left out, such as the postal code where there are no patterns for it, are not
    // found and are skipped.
    for (const QString& key : ETCustomerDescription::keysOfGroup(ETCustomerDescription::Shipping)) {
        for (const QString& suffix : {QStringLiteral("Edit"), QStringLiteral("Description")}) {
            if (QWidget* field = findField(widget(), key + suffix))
                field->setEnabled(!off);
        }
    }
    // The wizard's integrity check follows: disabled fields count as valid.
    if (wizard() && wizard()->currentScreen() == this)
        wizard()->checkIntegrity();
}

bool ETWizardScreenShippingAddress::appropriate()
{
    return ETOrderGroup::instance()->needsShippingAddress();
}

bool ETWizardScreenShippingAddress::checkIntegrity()
{
    return fieldsValid();
}

bool ETWizardScreenShippingAddress::atShow()
{
    ETNetworkingController networking(ETNetworkingFactory(labSession()).createAddressInfoAction(0));
    const bool ok = networking.execute();
    if (ok)
        loadFields();
    setNextEnabled(checkIntegrity());
    return ok;
}

bool ETWizardScreenShippingAddress::atNext()
{
    ETCustomer* customer = ETCustomer::instance();
    if (!ETCustomerConfig::instance()->modifyEnabled())
        return true;
    // The billing button is asked first, so an address typed before the customer switched back is
    // neither stored nor counted as a change.
    if (m_billingButton && m_billingButton->isChecked()) {
        customer->setShippingMode(0);
    } else if (fieldsUnchanged()) {
        customer->setShippingMode(2);
    } else {
        // Reached only with edits: changing one letter of the street stores the fields and gives
        // mode 1, while leaving the shown address untouched gives mode 2 and stores nothing.
        storeFields();
        customer->setShippingMode(1);
    }
    return true;
}
