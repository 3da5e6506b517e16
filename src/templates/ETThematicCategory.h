#pragma once

#include <QHashFunctions>
#include <QList>
#include <QMetaType>
#include <QString>

// One thematic category of templates and decorations, known by its name as
// the template and decoration files write it (never the translated text); a
// category with an empty name stands for none. Two categories are equal when
// their names are equal without regard to case, and hash alike for the same
// reason, so a set never holds two spellings of one category.
class ETThematicCategory
{
public:
    explicit ETThematicCategory(const QString& name = QString());

    QString name() const { return m_name; }
    bool isEmpty() const { return m_name.isEmpty(); }
    bool operator==(const ETThematicCategory& other) const;
    bool operator!=(const ETThematicCategory& other) const { return !(*this == other); }

private:
    QString m_name;
};

// Hash of the case-folded name, matching operator==.
size_t qHash(const ETThematicCategory& category, size_t seed = 0) noexcept;

// The text shown for a category: its translation for the default locale
// through the category translation registry.
QString thematicCategoryDisplayName(const ETThematicCategory& category);

Q_DECLARE_METATYPE(ETThematicCategory)
