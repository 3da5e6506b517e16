/*
 * Builds category sets from lists and gives them back as sorted categories, ordered names or plain
 * strings. Repeated names collapse on construction, because the underlying QSet uses the
 * categories' case-blind equality and hash.
 */
#include "ETThematicCategorySet.h"

#include <algorithm>

ETThematicCategorySet::ETThematicCategorySet(std::initializer_list<ETThematicCategory> categories)
    : QSet<ETThematicCategory>(categories)
{
}

ETThematicCategorySet::ETThematicCategorySet(const QList<ETThematicCategory>& categories)
    : QSet<ETThematicCategory>(categories.cbegin(), categories.cend())
{
}

QList<ETThematicCategory> ETThematicCategorySet::categories() const
{
    QList<ETThematicCategory> result(cbegin(), cend());
    std::sort(result.begin(), result.end(), [](const ETThematicCategory& a, const ETThematicCategory& b) {
        // Case-blind order puts "apple" before "Zoo", where plain code units would put "Z" (90)
        // before "a" (97). The exact spelling only breaks ties.
        const int order = a.name().compare(b.name(), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.name() < b.name();
    });
    return result;
}

QStringList ETThematicCategorySet::names() const
{
    QStringList result;
    for (const ETThematicCategory& category : categories())
        result << category.name();
    return result;
}

QSet<QString> ETThematicCategorySet::nameSet() const
{
    QSet<QString> result;
    // The result compares strings exactly, so unlike in this set a look-up must use the stored
    // spelling.
    for (const ETThematicCategory& category : *this)
        result.insert(category.name());
    return result;
}

void ETThematicCategorySet::registerMetaType()
{
    qRegisterMetaType<ETThematicCategorySet>("ETThematicCategorySet");
}
