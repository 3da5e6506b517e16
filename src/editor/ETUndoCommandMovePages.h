#pragma once

#include "ETUndoCommandFunModel.h"

class ETFotoBookPageBundle;

// Moves the pages of one spread before another spread.
class ETUndoCommandMovePages : public ETUndoCommandFunModel {
public:
    ETUndoCommandMovePages(ETPhotoFunModel* model, ETFotoBookPageBundle* bundleToMove,
        ETFotoBookPageBundle* targetBundle, const QString& text = QString(), QUndoCommand* parent = nullptr);

    void doCoreAction() override;

    ETFotoBookPageBundle* bundleToMove() const { return myBundleToMove; }
    ETFotoBookPageBundle* targetBundle() const { return myTargetBundle; }

private:
    ETFotoBookPageBundle* myBundleToMove;
    ETFotoBookPageBundle* myTargetBundle;
};
