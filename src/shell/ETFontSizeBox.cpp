#include "ETFontSizeBox.h"

#include <QFontDatabase>
#include <QIntValidator>
#include <QLineEdit>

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
}

ETFontSizeBox::~ETFontSizeBox() = default;

void ETFontSizeBox::setFontSize(int size)
{
    lineEdit()->setText(QString::number(size));
}

void ETFontSizeBox::setRange(int minimum, int maximum)
{
    m_validator->setRange(minimum, maximum);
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
