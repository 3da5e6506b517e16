#pragma once

#include "ETThematicCategorySet.h"

#include <QComboBox>

// The choice of a thematic category for a chooser: its first entry stands
// for all offered categories, the others for one each.
class ETThematicCategoryComboBox : public QComboBox
{
    Q_OBJECT

public:
    ETThematicCategoryComboBox(int mode, QWidget* parent);

    int mode() const { return m_mode; }
    ETThematicCategorySet categorySet() const { return m_set; }

signals:
    // The categories the user chose: one, or all offered ones.
    void selectedCategoryChanged(const ETThematicCategorySet& categories);

public slots:
    void setThematicCategorySet(const ETThematicCategorySet& categories, const ETThematicCategory& current);
    void changeToCategory(const ETThematicCategory& category);

private:
    void emitSelection(int index);

    int m_mode;
    ETThematicCategorySet m_set;
};
