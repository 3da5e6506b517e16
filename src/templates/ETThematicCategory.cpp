/*
 * Compares and hashes category names regardless of case, keeps the spelling given, and looks up
 * translated text only for display.
 */
#include "ETThematicCategory.h"

#include "ETThematicCategoryTranslationRegistry.h"

#include <QLocale>

ETThematicCategory::ETThematicCategory(const QString& name)
    : m_name(name)
{
}

bool ETThematicCategory::operator==(const ETThematicCategory& other) const
{
    return m_name.compare(other.m_name, Qt::CaseInsensitive) == 0;
}

size_t qHash(const ETThematicCategory& category, size_t seed) noexcept
{
    // Must ignore case as operator== does: "Sea" and "SEA" both fold to "sea", so a set finds one
    // through the other.
    return qHash(category.name().toCaseFolded(), seed);
}

QString thematicCategoryDisplayName(const ETThematicCategory& category)
{
    return ETThematicCategoryTranslationRegistry::instance()->translate(category.name(), QLocale());
}
