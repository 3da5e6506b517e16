/*
 * Shows a colour as the button's icon and replaces it through a colour dialog on a click. The
 * constructor, callers and the dialog all go through setColor, which emits colorChanged even if
 * the colour is the same as before.
 */
#include "ETColorEdit.h"

#include "ETRequesterAnswerSource.h"

#include <QColorDialog>
#include <QIcon>
#include <QPixmap>
#include <QPointer>

ETColorEdit::ETColorEdit(QWidget* parent)
    : QPushButton(parent)
{
    setFixedWidth(45);
    connect(this, &QPushButton::clicked, this, &ETColorEdit::changeColor);
    setColor(Qt::white);
}

ETColorEdit::~ETColorEdit() = default;

QColor ETColorEdit::chooseColor(const QColor& initial, QWidget* parent)
{
    // The dialog may be destroyed along with its parent while it runs. The guarded pointer is then
    // null: the result is ignored and the delete does nothing.
    QPointer<QColorDialog> dialog = new QColorDialog(initial, parent);
    dialog->setModal(true);
    const int result = ETRequesterAnswerSource::current()->execDialog(dialog);
    QColor chosen;
    if (dialog && result == QDialog::Accepted)
        chosen = dialog->selectedColor();
    delete dialog.data();
    return chosen;
}

void ETColorEdit::setColor(const QColor& color)
{
    if (!color.isValid())
        return;
    m_color = color;
    QPixmap swatch(32, 16);
    swatch.fill(color);
    setIcon(QIcon(swatch));
    setIconSize(swatch.size());
    emit colorChanged(color);
}

void ETColorEdit::changeColor()
{
    setColor(chooseColor(m_color, this));
}
