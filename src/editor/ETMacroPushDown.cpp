/*
 * Sends an area one step back by rewriting z-positions, the mirror image of ETMacroPullUp. The
 * neighbour comes from the overlapping areas, while the shift covers all areas of the same kinds
 * on the page whose z lies in the range.
 */
#include "ETMacroPushDown.h"

#include "ETEnumRegistryTypes.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunPage.h"
#include "ETUndoCommandAreaSetZ.h"

#include <QObject>
#include <QPair>

ETMacroPushDown::ETMacroPushDown(ETUndoStack* stack, ETPhotoFunArea* area)
    : ETMacro(stack)
    , myArea(area)
{
}

QString ETMacroPushDown::text() const
{
    return QObject::tr("Bereich weiter nach hinten");
}

unsigned int ETMacroPushDown::stackingKinds(const ETPhotoFunArea* area)
{
    // ETMacroPullUp takes its mask from here as well, so both directions agree on which areas
    // count as neighbours.
    const unsigned int kind = area->areaType();
    if (kind == IMAGEAREA || kind == CLIPARTAREA)
        return IMAGEAREA | CLIPARTAREA;
    return kind;
}

int ETMacroPushDown::doCoreAction()
{
    if (!myArea)
        return 0;
    ETPhotoFunPage* page = myArea->page();
    const unsigned int kinds = stackingKinds(myArea);
    ETPhotoFunAreaList overlapping = myArea->position().areasAt(kinds, 23).sortedByZPosition();
    qsizetype index = overlapping.indexOf(myArea);
    if (index < 0 || !page)
        return 0;
    if (index == 0) {
        // With a tie at the bottom the area is treated as the upper of the two: both at 4 ends
        // with the other at 5 and this one at 4.
        if (overlapping.size() < 2 || overlapping.at(0)->zPosition() != overlapping.at(1)->zPosition())
            return 0;
        overlapping.swapItemsAt(0, 1);
        index = 1;
    }
    const int below = overlapping.at(index - 1)->zPosition();
    const int own = myArea->zPosition();
    // Values read before any change: the page renumbers as z-positions change.
    QList<QPair<ETPhotoFunArea*, int>> raised;
    for (ETPhotoFunArea* area : page->areas().filterByType(kinds).sortedByZPosition()) {
        const int z = area->zPosition();
        if (z >= below && z <= own)
            raised.append({area, z + 1});
    }
    const QString undoText = text();
    for (const auto& [area, z] : raised)
        push(new ETUndoCommandAreaSetZ(area, z, undoText));
    // Pushed last because the loop has raised this area too. With own 5 and others at 2 and 4, the
    // loop gives 6, 3 and 5, and this sets the own one to 2.
    push(new ETUndoCommandAreaSetZ(myArea, below, undoText));
    return 1;
}
