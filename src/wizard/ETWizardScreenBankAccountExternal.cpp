/*
 * Builds the form for account owner and account number and shows the customer's address under the
 * two fields. The constructor lays the page out once; atShow fills the address label from the
 * customer record at each showing, checkIntegrity passes on the verdict of the base class's field
 * check, and atNext stores the entries if they were changed. Whether the page applies depends on
 * the path of the order and the pay method of the order group.
 */
#include "ETWizardScreenBankAccountExternal.h"

#include "ETApplicationConfig.h"
#include "ETCustomer.h"
#include "ETOrderGroup.h"

#include <QGridLayout>
#include <QLabel>

ETWizardScreenBankAccountExternal::ETWizardScreenBankAccountExternal(ETWizard* wizard, QWidget* parent)
    : ETWizardScreenOrder(wizard)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("bankAccountPage"));
    auto* grid = new QGridLayout(page);
    grid->setSpacing(5);
    grid->setContentsMargins(15, 15, 15, 15);
    // Rows 0 and 5 share the spare height and columns 0 and 5 the spare width, so the rows between
    // them stay together in the middle. Row 5 does this even when it holds no owner notice.
    grid->setRowStretch(0, 1);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(5, 1);
    // Page and grid are set before the first addField, which is told only a name, a row and a
    // column.
    setWidget(page);
    setLayout(grid);

    auto* intro = new QLabel(tr("<qt>Bitte geben Sie bitte Ihre Bankverbindung ein.  Die Daten werden über eine "
                                "verschlüsselte Verbindung übertragen und nicht an Dritte weitergegeben.</qt>"),
                             page);
    intro->setWordWrap(true);
    grid->addWidget(intro, 0, 0, 1, 6, Qt::AlignVCenter);

    if (ETApplicationConfig::instance()->bankAccountOwnerHasToBeCustomer()) {
        auto* owner = new QLabel(QStringLiteral("<qt>") + tr("Der Kontoinhaber muss der Auftraggeber sein.")
                                     + QStringLiteral("</qt>"),
                                 page);
        owner->setObjectName(QStringLiteral("ownerNotice"));
        owner->setWordWrap(true);
        grid->addWidget(owner, 5, 0, 1, 6, Qt::AlignVCenter);
    }

    addField(QStringLiteral("accountowner"), 1, 1);
    addField(QStringLiteral("account"), 2, 1);

    m_addressLabel = new QLabel(page);
    m_addressLabel->setObjectName(QStringLiteral("addressLabel"));
    grid->addWidget(m_addressLabel, 3, 1, 1, 4);
    // Says what the account number takes when a key is refused.
    addFieldMessages(4, 1, 4);
}

ETWizardScreenBankAccountExternal::~ETWizardScreenBankAccountExternal() = default;

bool ETWizardScreenBankAccountExternal::appropriate()
{
    return (isCDOrder() || isOrderBranch()) && ETOrderGroup::instance()->payMethod() == DirectDebitExternal;
}

bool ETWizardScreenBankAccountExternal::checkIntegrity()
{
    return fieldsValid();
}

bool ETWizardScreenBankAccountExternal::atShow()
{
    // The address as typed: escaped, so that no text of the user turns into
    // markup.
    const ETCustomer* customer = ETCustomer::instance();
    // One arg call with all four texts replaces the placeholders in a single pass: a street typed
    // as "%4" stays "%4" and does not turn into the city.
    m_addressLabel->setText(QStringLiteral("<qt>%1<br>%2<br>%3 %4</qt>")
                                .arg(tr("<b>Ihre Adresse lautet:</b>"),
                                     customer->value(QStringLiteral("street")).toHtmlEscaped(),
                                     customer->value(QStringLiteral("zip")).toHtmlEscaped(),
                                     customer->value(QStringLiteral("city")).toHtmlEscaped()));
    return true;
}

bool ETWizardScreenBankAccountExternal::atNext()
{
    if (!fieldsUnchanged())
        storeFields();
    return true;
}
