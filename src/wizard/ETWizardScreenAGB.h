#pragma once

#include "ETWizardScreenOrder.h"

class QCheckBox;
class QTextEdit;

// The terms and conditions of the lab ("keyaccount/agb.txt" of the
// resources, UTF-8 HTML) or, in the generic retail-partner edition, of the
// selected partner, which the user accepts before the order is processed.
// The sign-on options may waive the tick; then the terms count as accepted.
// The terms can be printed and saved as an HTML file.
//
// The view loads no resources at all (pictures, style sheets): partner terms
// come from the network and must not pull local files into the page.
class ETWizardScreenAGB : public ETWizardScreenOrder
{
    Q_OBJECT

public:
    explicit ETWizardScreenAGB(ETWizard* wizard);
    ~ETWizardScreenAGB() override;

    bool checkIntegrity() override;
    bool atShow() override;
    bool appropriate() override;

    QTextEdit* termsView() const { return m_view; }
    QCheckBox* acceptBox() const { return m_acceptBox; }

public slots:
    void saveAGB();
    void printAGB();

private:
    // The terms as HTML; a notice when there are none.
    static QString termsText();

    QTextEdit* m_view = nullptr;
    QCheckBox* m_acceptBox = nullptr;
};
