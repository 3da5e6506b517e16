/*
 * Moves each area of a list to its own centre as one undoable step, pairing areas and centres by
 * index.
 */
#include "ETUndoCommandAreaListSetCenter.h"

#include "ETPhotoFunArea.h"

ETUndoCommandAreaListSetCenter::ETUndoCommandAreaListSetCenter(
    const ETPhotoFunAreaList& areas, const QList<QPoint>& centres, const QString& text, QUndoCommand* parent)
    : ETUndoCommandAreaList(areas, text, parent)
    , myCentres(centres)
{
}

void ETUndoCommandAreaListSetCenter::doCoreAction()
{
    // Each area's notifications go out before the next one changes.
    for (qsizetype i = 0; i < myAreas.size() && i < myCentres.size(); ++i) {
        ETPhotoFunArea* subject = myAreas.at(i);
        // A skipped null area leaves its centre unused; later areas still get their own.
        if (!subject)
            continue;
        subject->setSignalsEnabled(false);
        subject->moveCenter(myCentres.at(i));
        subject->setSignalsEnabled(true);
    }
}
