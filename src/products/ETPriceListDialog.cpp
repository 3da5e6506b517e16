#include "ETPriceListDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

ETPriceListDialog::ETPriceListDialog(int productGroups, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_productGroups(productGroups)
{
    setModal(true);
    setWindowTitle(tr("Preisliste"));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton(tr("Abbrechen"), QDialogButtonBox::RejectRole);
    QPushButton* ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addStretch(1);
    layout->addWidget(buttons);
}
