/*
 * Answers weekday names, month names and the week label for the current locale from lists loaded
 * once. load() turns each "Language" element into at most one week label, one weekday list and one
 * month list, kept in file order. The name getters all go through lookUp(), while weekLabel()
 * applies the same order of preference to its own list. File order matters, because it decides
 * between entries that match only by language.
 */
#include "ETCalendariumConfig.h"

#include "ETApplicationConfig.h"
#include "ETCalendariumResourceFile.h"

#include <QDomElement>
#include <QDomNodeList>

namespace {

// A missing child yields a null element, whose attribute is an empty string, so callers need no
// null check.
QString nameOf(const QDomElement& element, const QString& child)
{
    return element.firstChildElement(child).attribute(QStringLiteral("name"));
}

} // namespace

ETCalendariumConfig* ETCalendariumConfig::instance()
{
    // Created and loaded once, also when two threads ask first at the same time.
    static ETCalendariumConfig* const config = new ETCalendariumConfig();
    return config;
}

ETCalendariumConfig::ETCalendariumConfig()
{
    ETCalendariumResourceFile::adoptByMainThread(this);
    load();
}

ETCalendariumConfig::~ETCalendariumConfig() = default;

void ETCalendariumConfig::load()
{
    // If the root is null, the loop ends at once, the lists stay empty and the getters answer with
    // their placeholders.
    const QDomElement root = ETCalendariumResourceFile::readRoot(QStringLiteral("international/CalendarWeekNames.xml"));
    for (QDomElement language = root.firstChildElement(QStringLiteral("Language")); !language.isNull();
         language = language.nextSiblingElement(QStringLiteral("Language"))) {
        const QString languageCode = language.attribute(QStringLiteral("language"));
        const QString country = language.attribute(QStringLiteral("country"));

        const QDomElement week = language.firstChildElement(QStringLiteral("weekname"));
        if (!week.isNull()) {
            // The number 0 is only a filler here, since weekLabel() never looks at it.
            myWeekLabels.append(ETCalendariumNameEntry(languageCode, country, nameOf(week, QStringLiteral("shortname")),
                                                       nameOf(week, QStringLiteral("longname")), 0));
        }
        // The n-th "day" or "month" element at any depth is number n.
        const auto readList = [&](const QString& listTag, const QString& itemTag, QList<NameList>& lists) {
            const QDomElement list = language.firstChildElement(listTag);
            // Without the list element nothing is appended, so this language takes no part in
            // look-ups of that kind.
            if (list.isNull())
                return;
            NameList names {languageCode, country, {}};
            const QDomNodeList items = list.elementsByTagName(itemTag);
            for (int i = 0; i < items.count(); ++i) {
                const QDomElement item = items.at(i).toElement();
                // Numbers come from position alone, so the file must list Monday and January
                // first: the third "month" gets number 3 and is returned for March.
                names.entries.append(ETCalendariumNameEntry(languageCode, country,
                                                            nameOf(item, QStringLiteral("shortname")),
                                                            nameOf(item, QStringLiteral("longname")), i + 1));
            }
            lists.append(names);
        };
        readList(QStringLiteral("daysofweek"), QStringLiteral("day"), myWeekdays);
        readList(QStringLiteral("monthnames"), QStringLiteral("month"), myMonths);
    }
}

QString ETCalendariumConfig::localeName() const
{
    return ETApplicationConfig::instance()->locale().name();
}

QString ETCalendariumConfig::localeLanguage() const
{
    return localeName().left(2);
}

QString ETCalendariumConfig::weekLabel() const
{
    const QString locale = localeName();
    const QString language = locale.left(2);
    QString result = QStringLiteral("KW");
    for (const ETCalendariumNameEntry& entry : myWeekLabels) {
        // An exact match ends the search, while a language match is only remembered and may be
        // overwritten. For de_AT, a file with de_DE and then de_CH gives the label of de_CH, but a
        // de_AT entry wins from any position.
        if (entry.language() + QLatin1Char('_') + entry.country() == locale)
            return entry.shortName();
        if (entry.language() == language)
            result = entry.shortName();
    }
    return result;
}

QString ETCalendariumConfig::lookUp(const QList<NameList>& lists, int number, bool longName) const
{
    const QString locale = localeName();
    const QString language = locale.left(2);
    // The placeholder stays if no list matches or no matching list holds the number, as for month
    // 13 in lists of twelve.
    QString result = longName ? QStringLiteral("unknown") : QStringLiteral("nn");
    for (const NameList& list : lists) {
        const bool fullMatch = list.language + QLatin1Char('_') + list.country == locale;
        if (!fullMatch && list.language != language)
            continue;
        for (const ETCalendariumNameEntry& entry : list.entries) {
            if (entry.number() != number)
                continue;
            const QString name = longName ? entry.longName() : entry.shortName();
            // An exact list that lacks the number does not end the search, so a name from another
            // list of the same language can still be returned.
            if (fullMatch)
                return name;
            result = name;
        }
    }
    return result;
}

QString ETCalendariumConfig::dayName(int weekday) const
{
    // The four getters differ only in the list they search and in the long or short form, so a
    // change to the matching rules belongs in lookUp().
    return lookUp(myWeekdays, weekday, true);
}

QString ETCalendariumConfig::shortDayName(int weekday) const
{
    return lookUp(myWeekdays, weekday, false);
}

QString ETCalendariumConfig::monthName(int month) const
{
    return lookUp(myMonths, month, true);
}

QString ETCalendariumConfig::shortMonthName(int month) const
{
    return lookUp(myMonths, month, false);
}
