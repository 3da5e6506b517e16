#pragma once

#include "ETThematicCategory.h"

#include <QList>
#include <QMetaType>
#include <QSet>
#include <QStringList>

#include <initializer_list>

// An unordered set of thematic categories without duplicates (names that
// differ only in case are one member). Travels in signals between choosers,
// their combo boxes and list models, and in a combo box entry's user data.
// To a template list model the empty set means "no category filter".
class ETThematicCategorySet : public QSet<ETThematicCategory>
{
public:
    ETThematicCategorySet() = default;
    ETThematicCategorySet(std::initializer_list<ETThematicCategory> categories);
    explicit ETThematicCategorySet(const QList<ETThematicCategory>& categories);

    // The members, sorted by name without regard to case.
    QList<ETThematicCategory> categories() const;
    // The members' names, in the order of categories().
    QStringList names() const;
    // The members' names as a set of strings, as templates carry them.
    QSet<QString> nameSet() const;

    // Registers the type under the name "ETThematicCategorySet" (idempotent).
    static void registerMetaType();
};

Q_DECLARE_METATYPE(ETThematicCategorySet)
