#pragma once

#include <QString>
#include <QWidget>

class QSpinBox;

// A month and a year side by side ("7 / 2029"): the expiry date of a card.
// The years run from this year to ten years ahead, or from 1900 to 2099; a
// value outside a box's range is refused with a warning and the box keeps
// its value.
class ETValidUntilEdit : public QWidget
{
    Q_OBJECT

public:
    // A year of 0 starts in the middle of the year range.
    ETValidUntilEdit(QWidget* parent, const QString& name, int month, int year, bool yearsFromToday);

    // "M/Y": a year below 101 counts as 2000 + year.
    void setValue(const QString& text);
    // "MM/YY".
    QString value() const;
    int month() const;
    int year() const;

    QSpinBox* monthBox() const { return m_month; }
    QSpinBox* yearBox() const { return m_year; }

private:
    static void setBoxValue(QSpinBox* box, int value);

    QSpinBox* m_month;
    QSpinBox* m_year;
};
