/*
 * Passes the spin box's value changes on as amountChanged and repeats the value after each key
 * release.
 */
#include "ETAmountLineEdit.h"

#include <QKeyEvent>

ETAmountLineEdit::ETAmountLineEdit(int maximum, QWidget* parent)
    : QSpinBox(parent)
{
    setRange(1, maximum);
    setSingleStep(1);
    setAcceptDrops(false);
    connect(this, &QSpinBox::valueChanged, this, &ETAmountLineEdit::amountChanged);
}

ETAmountLineEdit::~ETAmountLineEdit() = default;

void ETAmountLineEdit::theTextChanged(const QString&)
{
}

void ETAmountLineEdit::keyReleaseEvent(QKeyEvent* event)
{
    // The base class handles the key first; the extra valueChanged then reaches amountChanged
    // through the constructor's connection.
    QSpinBox::keyReleaseEvent(event);
    emit valueChanged(value());
}
