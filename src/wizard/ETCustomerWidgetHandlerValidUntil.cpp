/*
 * Edits the card's expiry date in an ETValidUntilEdit and passes its value to and from the
 * customer record unchanged.
 */
#include "ETCustomerWidgetHandlerValidUntil.h"

#include "ETValidUntilEdit.h"

QWidget* ETCustomerWidgetHandlerValidUntil::createWidget(QObject*)
{
    return new ETValidUntilEdit(page(), QStringLiteral("validuntilEdit"), 1, 0, true);
}

void ETCustomerWidgetHandlerValidUntil::loadFromCustomer()
{
    if (auto* edit = qobject_cast<ETValidUntilEdit*>(widget()))
        edit->setValue(customerValue());
}

bool ETCustomerWidgetHandlerValidUntil::isValid()
{
    auto* edit = qobject_cast<ETValidUntilEdit*>(widget());
    // A missing edit counts as valid.
    if (!edit)
        return true;
    // Month 0 fails here and month 13 below; 12 with year 2001 passes.
    if (edit->year() < 2001 || edit->month() < 1)
        return false;
    return edit->month() < 13;
}

QString ETCustomerWidgetHandlerValidUntil::value()
{
    auto* edit = qobject_cast<ETValidUntilEdit*>(widget());
    return edit ? edit->value() : QString();
}
