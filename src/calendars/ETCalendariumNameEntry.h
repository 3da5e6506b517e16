#pragma once

#include <QString>

// One name of the calendar names file: a week label, a weekday or a month,
// with the language and country of its "Language" element. Days and months
// carry their position in their list (1 Monday or January, ...); names the
// file does not give stay empty.
class ETCalendariumNameEntry
{
public:
    ETCalendariumNameEntry() = default;
    ETCalendariumNameEntry(const QString& language, const QString& country, const QString& shortName,
                           const QString& longName, int number);

    QString language() const { return myLanguage; }
    QString country() const { return myCountry; }
    QString shortName() const { return myShortName; }
    QString longName() const { return myLongName; }
    int number() const { return myNumber; }

private:
    QString myLanguage;
    QString myCountry;
    QString myShortName;
    QString myLongName;
    int myNumber = 0;
};
