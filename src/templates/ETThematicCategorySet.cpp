#include "ETThematicCategorySet.h"

ETThematicCategorySet::ETThematicCategorySet(const QList<ETThematicCategory>& categories)
    : m_categories(categories)
{
}

QStringList ETThematicCategorySet::names() const
{
    QStringList result;
    for (const ETThematicCategory& category : m_categories)
        result << category.name();
    return result;
}
