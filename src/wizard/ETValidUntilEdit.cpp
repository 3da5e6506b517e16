/*
 * Edits a month and a year in two spin boxes and converts them from and to a short text. The
 * constructor and setValue() both pass through setBoxValue(), which checks against the box's
 * range, so the ranges must be set before the values. The text carries two digits of the year; the
 * way out and back keeps years from 2000 to 2099.
 */
#include "ETValidUntilEdit.h"

#include <QDate>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

ETValidUntilEdit::ETValidUntilEdit(QWidget* parent, const QString& name, int month, int year, bool yearsFromToday)
    : QWidget(parent)
    , m_month(new QSpinBox(this))
    , m_year(new QSpinBox(this))
{
    setObjectName(name);
    m_month->setRange(1, 12);
    m_month->setSingleStep(1);
    setBoxValue(m_month, month);
    const int firstYear = yearsFromToday ? QDate::currentDate().year() : 1900;
    const int lastYear = yearsFromToday ? firstYear + 10 : 2099;
    m_year->setRange(firstYear, lastYear);
    m_year->setSingleStep(1);
    // With the fixed range a year of 0 gives (1900 + 2099) / 2 = 1999, rounded down.
    setBoxValue(m_year, year == 0 ? (firstYear + lastYear) / 2 : year);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addWidget(m_month);
    layout->addWidget(new QLabel(QStringLiteral(" / "), this));
    layout->addWidget(m_year);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ETValidUntilEdit::setBoxValue(QSpinBox* box, int value)
{
    // QSpinBox::setValue() would clamp 13 to 12 silently; the test keeps the old month instead.
    if (value >= box->minimum() && value <= box->maximum()) {
        box->setValue(value);
        return;
    }
    qWarning().noquote() << QStringLiteral("Kann Wert nicht setzen: %1 (Range: %2-%3)")
                                .arg(value)
                                .arg(box->minimum())
                                .arg(box->maximum());
}

void ETValidUntilEdit::setValue(const QString& text)
{
    // Month and year are taken separately, so a refused month does not stop the year. "13/29"
    // keeps the month and asks for 2029. A part that is missing or no number reads as 0: refused
    // as a month, taken as 2000 for the year.
    setBoxValue(m_month, text.section(QLatin1Char('/'), 0, 0).toInt());
    int year = text.section(QLatin1Char('/'), 1, 1).toInt();
    if (year < 101)
        year += 2000;
    setBoxValue(m_year, year);
}

QString ETValidUntilEdit::value() const
{
    const int year = m_year->value();
    const QString yearText = year < 101 ? QStringLiteral("%1").arg(year, 2, 10, QLatin1Char('0'))
                                        : QString::number(year).right(2);
    return QStringLiteral("%1/%2").arg(m_month->value(), 2, 10, QLatin1Char('0')).arg(yearText);
}

int ETValidUntilEdit::month() const
{
    return m_month->value();
}

int ETValidUntilEdit::year() const
{
    return m_year->value();
}
