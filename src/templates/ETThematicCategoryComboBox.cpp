/*
 * Fills a combo box with entries that each carry a category set and announces the set chosen.
 * Choices by the user and by code take one path: activated() reaches emitSelectedCategories(),
 * which reads the entry's user data and emits selectedCategoryChanged().
 */
#include "ETThematicCategoryComboBox.h"

#include <QVariant>

#include <algorithm>
#include <utility>

ETThematicCategoryComboBox::ETThematicCategoryComboBox(bool showAll, QWidget* parent)
    : QComboBox(parent)
    , myShowAll(showAll)
{
    connect(this, qOverload<int>(&QComboBox::activated), this, &ETThematicCategoryComboBox::emitSelectedCategories);
}

void ETThematicCategoryComboBox::setThematicCategorySet(const ETThematicCategorySet& categories)
{
    setThematicCategorySet(categories, ETThematicCategory());
}

void ETThematicCategoryComboBox::setThematicCategorySet(const ETThematicCategorySet& categories,
                                                        const ETThematicCategory& defaultCategory)
{
    QList<std::pair<QString, ETThematicCategorySet>> entries;
    for (const ETThematicCategory& category : categories) {
        ETThematicCategorySet one;
        one.insert(category);
        entries.append({thematicCategoryDisplayName(category), one});
    }
    // Plain code-unit order of the display names, not a collation.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Added after sorting, so the entry for all categories stays first whatever its text.
    if (myShowAll)
        entries.prepend({QObject::tr("Alles anzeigen..."), categories});

    // Compares count, then text and set entry by entry, stopping at the first difference. When
    // nothing differs the user's selection stays and defaultCategory is ignored.
    bool same = count() == entries.size();
    for (int i = 0; same && i < entries.size(); ++i) {
        same = itemText(i) == entries.at(i).first
            && itemData(i, Qt::UserRole).value<ETThematicCategorySet>() == entries.at(i).second;
    }
    if (same)
        return;

    {
        // Keeps clear() and addItem() from reporting index changes for a half-built list. The
        // block ends before select(), whose signals must get out.
        const QSignalBlocker blocker(this);
        clear();
        for (const auto& entry : std::as_const(entries))
            addItem(entry.first, QVariant::fromValue(entry.second));
    }
    select(indexOf(defaultCategory));
}

void ETThematicCategoryComboBox::changeToCategory(const ETThematicCategory& category)
{
    select(indexOf(category));
}

void ETThematicCategoryComboBox::emitSelectedCategories(int index)
{
    const QVariant data = itemData(index, Qt::UserRole);
    // With no entries, select(0) still arrives here; itemData() is then an invalid QVariant, which
    // does not convert, so nothing is sent.
    if (data.canConvert<ETThematicCategorySet>())
        emit selectedCategoryChanged(data.value<ETThematicCategorySet>());
}

int ETThematicCategoryComboBox::indexOf(const ETThematicCategory& category) const
{
    const int index = findText(thematicCategoryDisplayName(category), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // findText() gives -1 for an unlisted name, which becomes 0: the entry for all categories if
    // shown, else the first by name.
    return std::max(index, 0);
}

void ETThematicCategoryComboBox::select(int index)
{
    // Passing through -1 makes currentIndexChanged fire even if the index was already current.
    // setCurrentIndex() does not emit activated(), hence the explicit emit.
    setCurrentIndex(-1);
    setCurrentIndex(index);
    emit activated(index);
}
