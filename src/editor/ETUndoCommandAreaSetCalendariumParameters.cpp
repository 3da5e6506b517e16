/*
 * Hands new parameters to a calendar area as an undoable step and leaves other areas alone.
 */
#include "ETUndoCommandAreaSetCalendariumParameters.h"

#include "ETPhotoFunCalendarium.h"

ETUndoCommandAreaSetCalendariumParameters::ETUndoCommandAreaSetCalendariumParameters(
    ETPhotoFunArea* area, const ETCalendariumParameters& parameters, int flag, const QString& text,
    QUndoCommand* parent)
    : ETUndoCommandArea(area, text, parent)
    , myParameters(parameters)
    , myFlag(flag)
{
}

void ETUndoCommandAreaSetCalendariumParameters::doCoreAction()
{
    auto* calendar = dynamic_cast<ETPhotoFunCalendarium*>(myArea);
    // The area gets a copy, not the stored parameters, and any non-zero flag counts as set.
    if (calendar)
        calendar->setParameters(ETCalendariumParameters(myParameters), myFlag != 0);
}
