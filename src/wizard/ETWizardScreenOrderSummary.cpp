#include "ETWizardScreenOrderSummary.h"

#include "ETWizard.h"
#include "ETWizardPrinter.h"

#include <QTextBrowser>

ETWizardScreenOrderSummary::ETWizardScreenOrderSummary(ETWizard* wizard)
    : ETWizardScreenOrder(wizard)
{
}

ETWizardScreenOrderSummary::~ETWizardScreenOrderSummary() = default;

bool ETWizardScreenOrderSummary::atShow()
{
    if (m_browser)
        m_browser->setHtml(summaryText());
    return true;
}

void ETWizardScreenOrderSummary::printBon()
{
    if (!m_browser)
        return;
    // The system print dialog opens without a parent, as a window of its own.
    ETWizardPrinter::print(*m_browser->document(), nullptr);
}
