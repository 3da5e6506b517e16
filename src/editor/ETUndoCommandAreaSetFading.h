/*
 * Keeps the fading until the command runs, as a plain pointer this class never deletes, so it must
 * outlive every run of the command.
 */
#pragma once

#include "ETUndoCommandArea.h"

class ETAbstractDecoration;

// Lays a fading over the picture.
class ETUndoCommandAreaSetFading : public ETUndoCommandArea {
public:
    ETUndoCommandAreaSetFading(ETPhotoFunArea* area, ETAbstractDecoration* fading, const QString& text = QString(),
        QUndoCommand* parent = nullptr);

    void doCoreAction() override;

    ETAbstractDecoration* fading() const { return myFading; }

private:
    ETAbstractDecoration* myFading;
};
