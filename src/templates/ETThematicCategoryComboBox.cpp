#include "ETThematicCategoryComboBox.h"

ETThematicCategoryComboBox::ETThematicCategoryComboBox(int mode, QWidget* parent)
    : QComboBox(parent)
    , m_mode(mode)
{
    connect(this, qOverload<int>(&QComboBox::activated), this, &ETThematicCategoryComboBox::emitSelection);
}

void ETThematicCategoryComboBox::setThematicCategorySet(const ETThematicCategorySet& categories,
                                                        const ETThematicCategory& current)
{
    m_set = categories;
    const QSignalBlocker blocker(this);
    clear();
    addItem(tr("Alle Kategorien"));
    for (const QString& name : categories.names())
        addItem(name);
    changeToCategory(current);
}

void ETThematicCategoryComboBox::changeToCategory(const ETThematicCategory& category)
{
    const int index = category.isEmpty() ? 0 : findText(category.name());
    if (index >= 0)
        setCurrentIndex(index);
}

void ETThematicCategoryComboBox::emitSelection(int index)
{
    if (index <= 0)
        emit selectedCategoryChanged(m_set);
    else
        emit selectedCategoryChanged(ETThematicCategorySet({ETThematicCategory(itemText(index))}));
}
