/*
 * Formats an amount in cents through ETCurrencyConfig and shows it in a line edit that takes
 * neither typing nor focus.
 */
#include "ETPriceDisplay.h"

#include "ETCurrencyConfig.h"

ETPriceDisplay::ETPriceDisplay(QWidget* parent, const QString& name)
    : QLineEdit(parent)
{
    setObjectName(name);
    setAlignment(Qt::AlignRight);
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
}

ETPriceDisplay::~ETPriceDisplay() = default;

void ETPriceDisplay::setPrice(int cents)
{
    setText(cents < 1 ? QString() : ETCurrencyConfig::instance()->formatPrice(cents, false));
    setEnabled(cents > 0);
}
