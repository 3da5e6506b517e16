#pragma once

#include "ETUndoCommand.h"

// Base of the commands that change one area: the snapshots are the area's
// own, and a command folds into the previous one of the same id on the
// same area (one undo step then spans both changes).
class ETUndoCommandArea : public ETUndoCommand {
public:
    ETUndoCommandArea(ETPhotoFunArea* area, const QString& text, QUndoCommand* parent);
    // Deletes both snapshots.
    ~ETUndoCommandArea() override;

    int id() const override { return 1; }
    // Takes over other's end snapshot when both ran on the same area.
    bool mergeWith(const QUndoCommand* other) override;

    ETPhotoFunArea* area() const override { return myArea; }
    void restoreStartMemento() override;
    bool hasEndMemento() const override { return myEndMemento != nullptr; }
    void restoreEndMemento() override;
    void createStartMemento() override;
    void createEndMemento() override;

    ETMemento* startMemento() const { return myStartMemento; }
    ETMemento* endMemento() const { return myEndMemento; }

protected:
    ETPhotoFunArea* myArea;
    ETMemento* myStartMemento = nullptr;
    ETMemento* myEndMemento = nullptr;
};
