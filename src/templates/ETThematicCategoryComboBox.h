#pragma once

#include "ETThematicCategory.h"
#include "ETThematicCategorySet.h"

#include <QComboBox>

// The choice of a thematic category above a chooser. Each entry carries, in
// its user data, the set of categories it stands for: the optional first
// entry "Alles anzeigen..." all categories given, every other entry one
// category, shown under its display name and sorted by it. Choosing an entry
// sends its set on.
class ETThematicCategoryComboBox : public QComboBox
{
    Q_OBJECT

public:
    ETThematicCategoryComboBox(bool showAll, QWidget* parent);

    bool showAll() const { return myShowAll; }

signals:
    void selectedCategoryChanged(const ETThematicCategorySet& categories);

public slots:
    // Rebuilds the entries for the categories and selects the default one
    // (the first entry when it is not listed); a rebuild that would give the
    // same texts and sets changes and sends nothing.
    void setThematicCategorySet(const ETThematicCategorySet& categories, const ETThematicCategory& defaultCategory);
    void setThematicCategorySet(const ETThematicCategorySet& categories);
    // Selects the category's entry (the first entry when it is not listed)
    // and sends its set, also when it was current already.
    void changeToCategory(const ETThematicCategory& category);

protected slots:
    void emitSelectedCategories(int index);

private:
    // The entry whose text is the category's display name; 0 when none is.
    int indexOf(const ETThematicCategory& category) const;
    // Makes the entry current anew and announces it as chosen.
    void select(int index);

    const bool myShowAll;
};
