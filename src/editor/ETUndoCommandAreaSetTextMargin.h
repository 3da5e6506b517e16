/*
 * Holds margin and outline together, so that one command changes both; each is copied at
 * construction and stays the same for later runs of the command.
 */
#pragma once

#include "ETUndoCommandArea.h"

#include "ETTextOutline.h"

// Sets the text area's margin and outline.
class ETUndoCommandAreaSetTextMargin : public ETUndoCommandArea {
public:
    ETUndoCommandAreaSetTextMargin(ETPhotoFunArea* area, double margin, const ETTextOutline& outline,
        const QString& text = QString(), QUndoCommand* parent = nullptr);

    void doCoreAction() override;

    double margin() const { return myMargin; }
    ETTextOutline outline() const { return myOutline; }

private:
    double myMargin;
    ETTextOutline myOutline;
};
