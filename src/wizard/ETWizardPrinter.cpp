/*
 * Prints a document on the printer that a replaceable function supplies, or the print dialog when
 * none is set. The function is kept in one static object, so an installed chooser serves all later
 * calls until it is replaced.
 */
#include "ETWizardPrinter.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace {

// The print dialog over a printer in screen resolution: the printer when
// the user accepted, else nothing.
std::unique_ptr<QPrinter> wizardPrinterDialogChoice(QWidget* parent)
{
    // Declared before the dialog, which holds a plain pointer to it, so the printer outlives the
    // dialog on both ways out.
    auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    QPrintDialog dialog(printer.get(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return printer;
}

ETWizardPrinter::Chooser& wizardPrinterChooser()
{
    static ETWizardPrinter::Chooser chooser;
    return chooser;
}

} // namespace

bool ETWizardPrinter::print(QTextDocument& document, QWidget* parent)
{
    const Chooser& chooser = wizardPrinterChooser();
    std::unique_ptr<QPrinter> printer = chooser ? chooser(parent) : wizardPrinterDialogChoice(parent);
    // Null means cancelled; an invalid printer is turned down before anything is painted.
    if (!printer || !printer->isValid())
        return false;
    document.print(printer.get());
    return printer->printerState() != QPrinter::Error && printer->printerState() != QPrinter::Aborted;
}

void ETWizardPrinter::setPrinterChooser(std::function<std::unique_ptr<QPrinter>(QWidget*)> chooser)
{
    wizardPrinterChooser() = std::move(chooser);
}
