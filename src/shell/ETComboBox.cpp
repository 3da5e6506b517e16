/*
 * Turns the activation by index into the overload that carries the entry's text and user data.
 */
#include "ETComboBox.h"

ETComboBox::ETComboBox(QWidget* parent)
    : QComboBox(parent)
{
    connect(this, qOverload<int>(&QComboBox::activated), this, &ETComboBox::emitActivated);
}

ETComboBox::~ETComboBox() = default;

void ETComboBox::emitActivated(int index)
{
    emit activated(itemText(index), itemData(index, Qt::UserRole));
}
