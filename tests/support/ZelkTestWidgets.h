// Finding a test's widgets the way a user does: by the text they show.
#pragma once

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

namespace ZelkTest {

// The widget's child button (of the class) showing the text; null when
// there is none.
template <class Button = QAbstractButton>
Button* buttonWithText(const QWidget* parent, const QString& text)
{
    const QList<Button*> buttons = parent->findChildren<Button*>();
    for (Button* button : buttons) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace ZelkTest
