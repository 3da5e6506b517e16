/*
 * Builds the confirmation page and supplies its text. The base class does the rest: its atShow()
 * puts summaryText() into the browser, and its printBon() prints that same document.
 */
#include "ETWizardScreenNetFinal.h"

#include "ETFactory.h"
#include "ETLabSession.h"
#include "ETOrderRichTextBuilder.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

ETWizardScreenNetFinal::ETWizardScreenNetFinal(ETWizard* wizard)
    : ETWizardScreenOrderSummary(wizard)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("netFinalPage"));
    auto* box = new QVBoxLayout(page);
    ETFactory factory(nullptr);
    m_print = factory.createPushButton(tr("Drucken"), page);
    m_print->setObjectName(QStringLiteral("printButton"));
    box->addWidget(m_print, 0, Qt::AlignRight);
    auto* browser = new QTextBrowser(page);
    browser->setObjectName(QStringLiteral("confirmationBrowser"));
    // Words stay whole, also in the bills' narrow columns.
    browser->setWordWrapMode(QTextOption::WordWrap);
    box->addWidget(browser, 1);
    // Without this registration the base's atShow() and printBon() would do nothing, as both test
    // the browser pointer first.
    setBrowser(browser);
    connect(m_print, &QPushButton::clicked, this, &ETWizardScreenOrderSummary::printBon);
    setWidget(page);
    setFinal(true);
}

ETWizardScreenNetFinal::~ETWizardScreenNetFinal() = default;

QString ETWizardScreenNetFinal::summaryText()
{
    ETOrderRichTextBuilder builder;
    // Built anew on each call, so the page shows the order IDs the lab session returns at that
    // moment.
    return builder.confirmationText(labSession()->orderIDsByKeyAccount());
}

bool ETWizardScreenNetFinal::appropriate()
{
    return isOrderBranch();
}
