#include "ETFontSizeBox.h"

#include <QFontDatabase>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>

#include <algorithm>
#include <cmath>

ETFontSizeBox::ETFontSizeBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    setFocusPolicy(Qt::ClickFocus);
    setInsertPolicy(QComboBox::NoInsert);
    m_validator = new QIntValidator(6, 300, this);
    setValidator(m_validator);
    setRange(6, 300);
    connect(this, &QComboBox::textActivated, this, &ETFontSizeBox::sizeChosen);
}

void ETFontSizeBox::keyPressEvent(QKeyEvent* event)
{
    // The toolkit's box activates only sizes of its list on Return: a typed
    // size between them would be dropped. A size beyond the range (the
    // field lets the user type up to as many digits as the largest size
    // has) becomes the nearest size of the range, shown in the field, rather
    // than nothing at all.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && lineEdit()) {
        bool number = false;
        const int typed = lineEdit()->text().trimmed().toInt(&number);
        if (number && m_validator->bottom() <= m_validator->top()) {
            const int size = std::clamp(typed, m_validator->bottom(), m_validator->top());
            const QString shown = QString::number(size);
            if (lineEdit()->text() != shown)
                lineEdit()->setText(shown);
            // The size taken is not the one typed: the user learns why at
            // the field, not only from a number that jumps back.
            if (size != typed) {
                const QString why = typed > size ? tr("Für diesen Text ist die Schriftgröße höchstens %1.")
                                                 : tr("Für diesen Text ist die Schriftgröße mindestens %1.");
                QToolTip::showText(mapToGlobal(QPoint(0, height())), why.arg(size), this);
            }
            event->accept();
            emit sizeChosen(shown);
            return;
        }
    }
    QComboBox::keyPressEvent(event);
}

ETFontSizeBox::~ETFontSizeBox() = default;

void ETFontSizeBox::setFontSize(int size)
{
    lineEdit()->setText(QString::number(size));
}

void ETFontSizeBox::setRange(int minimum, int maximum)
{
    m_validator->setRange(minimum, maximum);
    setToolTip(tr("Schriftgröße (bis %1)").arg(maximum));
    clear();
    QList<int> sizes = QFontDatabase::standardSizes();
    sizes << 96 << 108 << 120 << 144 << 172 << 200 << 220 << 248 << 288 << 320;
    for (const int size : std::as_const(sizes)) {
        if (minimum <= size && size <= maximum)
            addItem(QString::number(size), static_cast<int>(size * InternalUnitsPerPoint));
    }
}

void ETFontSizeBox::setRangeInternalSizes(int minimum, int maximum)
{
    setRange(static_cast<int>(std::floor(minimum / InternalUnitsPerPoint + 0.5)),
             static_cast<int>(std::floor(maximum / InternalUnitsPerPoint + 0.5)));
}

void ETFontSizeBox::setMaximumSize(int maximum)
{
    setRange(m_validator->bottom(), maximum);
}
