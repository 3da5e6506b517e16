/*
 * Keeps the position as given, fraction included: z() returns 2.9 even where the run applies 2.
 */
#pragma once

#include "ETUndoCommandArea.h"

// Sets the area's stacking position.
class ETUndoCommandAreaSetZ : public ETUndoCommandArea {
public:
    ETUndoCommandAreaSetZ(
        ETPhotoFunArea* area, double z, const QString& text = QString(), QUndoCommand* parent = nullptr);

    void doCoreAction() override;

    double z() const { return myZ; }

private:
    double myZ;
};
