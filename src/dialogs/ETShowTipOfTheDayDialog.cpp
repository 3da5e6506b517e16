#include "ETShowTipOfTheDayDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

ETShowTipOfTheDayDialog::ETShowTipOfTheDayDialog(QWidget* parent)
    : QDialog(parent)
{
    setModal(true);
    setWindowTitle(tr("Tipp des Tages"));
    auto* layout = new QVBoxLayout(this);
    auto* tip = new QLabel(tr("Ziehen Sie Bilder aus der Bilderliste direkt auf die Seiten Ihres Produkts."), this);
    tip->setWordWrap(true);
    layout->addWidget(tip);
    m_dontShowAgain = new QCheckBox(tr("Tipps beim Programmstart nicht mehr anzeigen"), this);
    layout->addWidget(m_dontShowAgain);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    layout->addWidget(buttons);
}

bool ETShowTipOfTheDayDialog::showAtStart() const
{
    return !m_dontShowAgain->isChecked();
}
