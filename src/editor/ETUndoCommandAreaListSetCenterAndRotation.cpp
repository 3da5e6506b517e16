/*
 * Moves and turns each area of a list as one undoable step, pairing areas, centres and rotations
 * by index.
 */
#include "ETUndoCommandAreaListSetCenterAndRotation.h"

#include "ETPhotoFunArea.h"

ETUndoCommandAreaListSetCenterAndRotation::ETUndoCommandAreaListSetCenterAndRotation(const ETPhotoFunAreaList& areas,
    const QList<QPoint>& centres, const QList<int>& rotations, const QString& text, QUndoCommand* parent)
    : ETUndoCommandAreaList(areas, text, parent)
    , myCentres(centres)
    , myRotations(rotations)
{
}

void ETUndoCommandAreaListSetCenterAndRotation::doCoreAction()
{
    // Each area's notifications go out before the next one changes.
    for (qsizetype i = 0; i < myAreas.size() && i < myCentres.size() && i < myRotations.size(); ++i) {
        ETPhotoFunArea* subject = myAreas.at(i);
        if (!subject)
            continue;
        // Both changes sit inside the suspended span, so no notification goes out between them.
        subject->setSignalsEnabled(false);
        subject->moveCenter(myCentres.at(i));
        // The rotation is a target, not a step: an area at 90 given 90 gets addRotation(0).
        rotateAreaTo(subject, myRotations.at(i));
        subject->setSignalsEnabled(true);
    }
}
