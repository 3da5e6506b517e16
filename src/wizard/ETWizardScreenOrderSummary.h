// A wizard page that shows a summary text in a text browser when it is
// shown, and prints it on request. Subclasses build the page with the
// browser and say what the text is.
#pragma once

#include "ETWizardScreenOrder.h"

class QTextBrowser;

class ETWizardScreenOrderSummary : public ETWizardScreenOrder
{
    Q_OBJECT

public:
    explicit ETWizardScreenOrderSummary(ETWizard* wizard);
    ~ETWizardScreenOrderSummary() override;

    bool atShow() override;
    virtual QString summaryText() = 0;

    QTextBrowser* browser() const { return m_browser; }

public slots:
    // Prints the browser's document once the printer chooser was accepted.
    void printBon();

protected:
    void setBrowser(QTextBrowser* browser) { m_browser = browser; }

private:
    QTextBrowser* m_browser = nullptr;
};
