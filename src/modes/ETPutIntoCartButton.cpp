#include "ETPutIntoCartButton.h"

ETPutIntoCartButton::ETPutIntoCartButton(QWidget* parent)
    : QToolButton(parent)
{
}

ETPutIntoCartButton::~ETPutIntoCartButton() = default;

void ETPutIntoCartButton::setCount(int count)
{
    // A button's new text makes the text's mnemonic its shortcut: the
    // button keeps its own key (the space key) whatever count it shows.
    const QKeySequence key = shortcut();
    setText(count > 0 ? QStringLiteral("(%1)").arg(count) : QString());
    setShortcut(key);
}
