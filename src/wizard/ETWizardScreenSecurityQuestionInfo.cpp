/*
 * Shows a closing page whose only changing part is the address label: the constructor builds the
 * layout once, and atShow() writes the wizard's current login e-mail into it on each show.
 */
#include "ETWizardScreenSecurityQuestionInfo.h"

#include "ETOrderWizard.h"

#include <QGridLayout>
#include <QLabel>

ETWizardScreenSecurityQuestionInfo::ETWizardScreenSecurityQuestionInfo(ETWizard* wizard)
    : ETWizardScreenNetSecurityBranch(wizard)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("securityQuestionInfoPage"));
    auto* grid = new QGridLayout(page);
    grid->setSpacing(5);
    grid->setContentsMargins(5, 5, 5, 5);
    auto* text = new QLabel(
        tr("<qt>Das System hat ein neues Passwort erzeugt, und an die folgende Adresse versendet:</qt>"), page);
    text->setWordWrap(true);
    grid->addWidget(text, 1, 1);
    m_addressLabel = new QLabel(page);
    m_addressLabel->setObjectName(QStringLiteral("addressLabel"));
    // The address comes from outside the page, so it is shown literally and not read as rich text
    // if it holds angle brackets or similar characters.
    m_addressLabel->setTextFormat(Qt::PlainText);
    grid->addWidget(m_addressLabel, 2, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(3, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 8);
    grid->setColumnStretch(2, 1);
    setWidget(page);
    setLayout(grid);
    setFinal(true);
}

ETWizardScreenSecurityQuestionInfo::~ETWizardScreenSecurityQuestionInfo() = default;

bool ETWizardScreenSecurityQuestionInfo::checkIntegrity()
{
    return false;
}

bool ETWizardScreenSecurityQuestionInfo::atShow()
{
    // Without an order wizard the label is emptied, so no address from an earlier show stays.
    const ETOrderWizard* order = orderWizard();
    m_addressLabel->setText(order ? order->loginEmail() : QString());
    return true;
}
