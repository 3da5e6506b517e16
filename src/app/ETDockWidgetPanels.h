#pragma once

#include "ETThematicCategoryComboBox.h"

#include <QObject>

// The category box of the chooser panels, connected to its chooser (a
// template or a decoration chooser): the offered categories fill the box,
// the chooser's category change selects the entry, the user's choice goes
// back to the chooser. The box starts with the chooser's offered
// categories and no category chosen.
namespace ETDockWidgetPanels {

template <class Chooser>
ETThematicCategoryComboBox* createCategoryBox(QWidget* parent, Chooser* chooser)
{
    auto* box = new ETThematicCategoryComboBox(true, parent);
    QObject::connect(chooser, &Chooser::availableCategoriesChanged, box,
                     qOverload<const ETThematicCategorySet&, const ETThematicCategory&>(
                         &ETThematicCategoryComboBox::setThematicCategorySet));
    QObject::connect(chooser, &Chooser::changeToCategory, box, &ETThematicCategoryComboBox::changeToCategory);
    QObject::connect(box, &ETThematicCategoryComboBox::selectedCategoryChanged, chooser,
                     &Chooser::setSelectedCategories);
    box->setThematicCategorySet(chooser->availableCategories(), ETThematicCategory(QString()));
    return box;
}

} // namespace ETDockWidgetPanels
