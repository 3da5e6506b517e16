/*
 * Gives each area of a list its own position as one undoable step, pairing the two lists by index.
 */
#include "ETUndoCommandAreaListSetPosition.h"

#include "ETPhotoFunArea.h"

ETUndoCommandAreaListSetPosition::ETUndoCommandAreaListSetPosition(const ETPhotoFunAreaList& areas,
    const QList<ETPhotoFunPosition>& positions, const QString& text, QUndoCommand* parent)
    : ETUndoCommandAreaList(areas, text, parent)
    , myPositions(positions)
{
}

void ETUndoCommandAreaListSetPosition::doCoreAction()
{
    // Each area's notifications go out before the next one changes.
    for (qsizetype i = 0; i < myAreas.size() && i < myPositions.size(); ++i) {
        ETPhotoFunArea* subject = myAreas.at(i);
        if (!subject)
            continue;
        // QSize(-1, -1) is an invalid size, passed in place of an explicit reference size.
        subject->setPosition(myPositions.at(i), QSize(-1, -1));
    }
}
