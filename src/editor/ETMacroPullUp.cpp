/*
 * Brings an area one step forward by rewriting z-positions, one undo command for each changed
 * value. The neighbour is looked for among the overlapping areas, but the shift covers all areas
 * of the same kinds on the page whose z lies in the range.
 */
#include "ETMacroPullUp.h"

#include "ETMacroPushDown.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunPage.h"
#include "ETUndoCommandAreaSetZ.h"

#include <QObject>
#include <QPair>

ETMacroPullUp::ETMacroPullUp(ETUndoStack* stack, ETPhotoFunArea* area)
    : ETMacro(stack)
    , myArea(area)
{
}

QString ETMacroPullUp::text() const
{
    return QObject::tr("Bereich weiter nach vorne");
}

int ETMacroPullUp::doCoreAction()
{
    if (!myArea)
        return 0;
    ETPhotoFunPage* page = myArea->page();
    const unsigned int kinds = ETMacroPushDown::stackingKinds(myArea);
    ETPhotoFunAreaList overlapping = myArea->position().areasAt(kinds, 23).sortedByZPosition();
    qsizetype index = overlapping.indexOf(myArea);
    if (index < 0 || !page)
        return 0;
    const qsizetype last = overlapping.size() - 1;
    if (index == last) {
        // With a tie at the top the area is treated as the lower of the two: both at 5 ends with
        // the other at 4 and this one at 5.
        if (overlapping.size() < 2 || overlapping.at(last)->zPosition() != overlapping.at(last - 1)->zPosition())
            return 0;
        overlapping.swapItemsAt(last, last - 1);
        index = last - 1;
    }
    const int above = overlapping.at(index + 1)->zPosition();
    const int own = myArea->zPosition();
    // Values read before any change: the page renumbers as z-positions change.
    QList<QPair<ETPhotoFunArea*, int>> lowered;
    for (ETPhotoFunArea* area : page->areas().filterByType(kinds).sortedByZPosition()) {
        const int z = area->zPosition();
        if (z >= own && z <= above)
            lowered.append({area, z - 1});
    }
    const QString undoText = text();
    for (const auto& [area, z] : lowered)
        push(new ETUndoCommandAreaSetZ(area, z, undoText));
    // Pushed last because the loop has lowered this area too. With own 3 and others at 4 and 6,
    // the loop gives 2, 3 and 5, and this sets the own one to 6.
    push(new ETUndoCommandAreaSetZ(myArea, above, undoText));
    return 1;
}
