/*
 * Shows a binding selection above a row with Ok and Cancel, which end the dialog through accept()
 * and reject(). One query of the product type and the editor's theme bindings both fills the
 * selection and decides whether there is a choice.
 */
#include "ETSelectBookTypeDialog.h"

#include "ETAppearanceConfig.h"
#include "ETEditorAccess.h"
#include "ETFotoBookBindingSelection.h"
#include "ETKeyAccountTexts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ETSelectBookTypeDialog::ETSelectBookTypeDialog(const ETProductType& type)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint)
    , m_productType(type)
{
    // Text 4: the name of the photo-book assistant.
    setWindowTitle(ETKeyAccountTexts::instance()->text(4));
    ETAppearanceConfig::instance()->applyBackground(this, 25);

    auto* box = new QVBoxLayout(this);
    // alternatives() reads m_productType, so the initializer list must have set it before this
    // call.
    m_bindingSelection = new ETFotoBookBindingSelection(this, alternatives(), m_productType, false);
    box->addWidget(m_bindingSelection);
    box->addSpacing(10);

    auto* buttonRow = new QWidget(this);
    auto* row = new QHBoxLayout(buttonRow);
    row->setSpacing(5);
    row->setContentsMargins(5, 5, 5, 5);
    // The stretch takes the spare width and pushes both buttons to the end of the row.
    row->addStretch();
    // Here OK always stands before Cancel.
    m_okButton = new QPushButton(tr("Ok"), buttonRow);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(m_okButton);
    m_cancelButton = new QPushButton(tr("Abbrechen"), buttonRow);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(m_cancelButton);
    box->addWidget(buttonRow);
}

ETSelectBookTypeDialog::~ETSelectBookTypeDialog() = default;

QList<ETProductType> ETSelectBookTypeDialog::alternatives() const
{
    // Without an open document no theme limits the bindings (the default
    // theme allows none).
    return m_productType.alternativeProductTypes(ETEditorAccess::instance()->themeBindings());
}

bool ETSelectBookTypeDialog::hasChoice() const
{
    // Counts a fresh list, not the one given to the selection widget at construction: one type
    // gives false, two give true.
    return alternatives().size() >= 2;
}

ETProductType ETSelectBookTypeDialog::selectedProductType() const
{
    // Reads the widget's current state, so call it before the dialog is destroyed.
    return m_bindingSelection->currentProductType();
}
