#pragma once

#include "ETUndoCommandFunModel.h"

#include <QPointer>

class ETFotoBookPageBundle;
class ETPhotoFunPage;

// Moves the pages of one spread before another spread.
// The spreads are remembered by their first pages: removing or inserting
// pages forms the spreads anew (an undo brings the pages back in new
// spreads), so a spread kept from when the command was made may be gone
// when it is done again.
class ETUndoCommandMovePages : public ETUndoCommandFunModel {
public:
    ETUndoCommandMovePages(ETPhotoFunModel* model, ETFotoBookPageBundle* bundleToMove,
        ETFotoBookPageBundle* targetBundle, const QString& text = QString(), QUndoCommand* parent = nullptr);

    void doCoreAction() override;

    // The spreads that now hold the remembered pages (null when a page is not in the book).
    ETFotoBookPageBundle* bundleToMove() const;
    ETFotoBookPageBundle* targetBundle() const;

private:
    ETFotoBookPageBundle* bundleOf(ETPhotoFunPage* page) const;

    QPointer<ETPhotoFunPage> myPageToMove;
    QPointer<ETPhotoFunPage> myTargetPage;
};
