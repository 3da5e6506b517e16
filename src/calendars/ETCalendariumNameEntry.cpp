/*
 * Stores the five values exactly as given, without checks; an entry has no setters and changes
 * only by whole assignment.
 */
#include "ETCalendariumNameEntry.h"

ETCalendariumNameEntry::ETCalendariumNameEntry(const QString& language, const QString& country,
                                               const QString& shortName, const QString& longName, int number)
    : myLanguage(language)
    , myCountry(country)
    , myShortName(shortName)
    , myLongName(longName)
    , myNumber(number)
{
}
