#pragma once

#include "ETCalendariumParameters.h"
#include "ETUndoCommandArea.h"

// Gives a calendar area new parameters; with the flag set the renderer of the
// new calendar type replaces the old one.
class ETUndoCommandAreaSetCalendariumParameters : public ETUndoCommandArea
{
public:
    ETUndoCommandAreaSetCalendariumParameters(ETPhotoFunArea* area, const ETCalendariumParameters& parameters,
                                              int flag, const QString& text = QString(),
                                              QUndoCommand* parent = nullptr);

    void doCoreAction() override;

    const ETCalendariumParameters& parameters() const { return myParameters; }
    int flag() const { return myFlag; }

private:
    ETCalendariumParameters myParameters;
    int myFlag;
};
