#pragma once

#include "ETThematicCategory.h"

#include <QList>
#include <QMetaType>
#include <QStringList>

// The thematic categories a chooser offers or the user selected, in order.
class ETThematicCategorySet
{
public:
    ETThematicCategorySet() = default;
    explicit ETThematicCategorySet(const QList<ETThematicCategory>& categories);

    QList<ETThematicCategory> categories() const { return m_categories; }
    QStringList names() const;
    bool isEmpty() const { return m_categories.isEmpty(); }
    bool operator==(const ETThematicCategorySet& other) const { return m_categories == other.m_categories; }

private:
    QList<ETThematicCategory> m_categories;
};

Q_DECLARE_METATYPE(ETThematicCategorySet)
