#pragma once

#include "ETCalendariumNameEntry.h"

#include <QList>
#include <QObject>
#include <QString>

// The weekday and month names and the week-number label that calendar grids
// print, in the language of the program's locale, read once from
// "international/CalendarWeekNames.xml". A name given for the locale's
// language and country wins wherever it stands in the file; among names
// given for the language alone the last one wins. The locale is asked anew
// at every look-up, so a change of the program's locale applies at once.
class ETCalendariumConfig : public QObject
{
    Q_OBJECT

public:
    // The one object, created and loaded by the first caller of any thread.
    static ETCalendariumConfig* instance();
    ~ETCalendariumConfig() override;

    // The label of the week-number column; "KW" when the file has none.
    QString weekLabel() const;
    // Weekdays run 1 Monday ... 7 Sunday; "unknown" (long) and "nn" (short)
    // when the file has no name.
    QString dayName(int weekday) const;
    QString shortDayName(int weekday) const;
    // Months run 1 January ... 12 December; "unknown" and "nn" when none.
    QString monthName(int month) const;
    QString shortMonthName(int month) const;

    // The program locale's name (de_DE) and its first two letters.
    QString localeName() const;
    QString localeLanguage() const;

private:
    // The names of one "daysofweek" or "monthnames" element.
    struct NameList
    {
        QString language;
        QString country;
        QList<ETCalendariumNameEntry> entries;
    };

    ETCalendariumConfig();
    void load();
    QString lookUp(const QList<NameList>& lists, int number, bool longName) const;

    QList<ETCalendariumNameEntry> myWeekLabels;
    QList<NameList> myWeekdays;
    QList<NameList> myMonths;
};
