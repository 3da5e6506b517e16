#include "ETLineEditWithValidator.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

ETLineEditWithValidator::ETLineEditWithValidator(const QString& pattern, QWidget* parent)
    : QLineEdit(parent)
{
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
    connectChecks();
}

ETLineEditWithValidator::ETLineEditWithValidator(QValidator* validator, QWidget* parent)
    : QLineEdit(parent)
{
    setValidator(validator);
    connectChecks();
}

ETLineEditWithValidator::~ETLineEditWithValidator() = default;

void ETLineEditWithValidator::connectChecks()
{
    connect(this, &QLineEdit::textChanged, this, &ETLineEditWithValidator::emitAcceptable);
    emitAcceptable();
}

void ETLineEditWithValidator::emitAcceptable()
{
    // A field that was hidden on purpose does not hold the dialog back; one
    // in a dialog that is not shown yet is checked like any other.
    if (!isEnabled() || isHidden())
        emit acceptableChanged(true);
    else
        emit acceptableChanged(hasAcceptableInput());
}
