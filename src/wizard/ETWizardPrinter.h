#pragma once

#include <functional>
#include <memory>

class QPrinter;
class QTextDocument;
class QWidget;

// Prints a wizard text (the terms, the order summary) on a printer the user
// chooses. The chooser is a replaceable function so that tests can answer a
// PDF printer (or nothing, as a cancelled dialog) without a print dialog;
// by default it runs the platform's print dialog.
class ETWizardPrinter
{
public:
    using Chooser = std::function<std::unique_ptr<QPrinter>(QWidget*)>;

    // Prints the document after the printer chooser accepted; false when cancelled or failed.
    static bool print(QTextDocument& document, QWidget* parent);
    // Tests install a chooser that returns a PDF QPrinter (or nullptr = cancelled); nullptr chooser restores the default QPrintDialog.
    static void setPrinterChooser(std::function<std::unique_ptr<QPrinter>(QWidget*)> chooser);
};
