#include "ETPutIntoCartButton.h"

ETPutIntoCartButton::ETPutIntoCartButton(QWidget* parent)
    : QToolButton(parent)
{
}

ETPutIntoCartButton::~ETPutIntoCartButton() = default;

void ETPutIntoCartButton::setCount(int count)
{
    setText(count > 0 ? QStringLiteral("(%1)").arg(count) : QString());
}
