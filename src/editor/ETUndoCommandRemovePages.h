#pragma once

#include "ETPhotoFunPageList.h"
#include "ETUndoCommandFunModel.h"

// Takes pages out of the document; they stay alive for undo (the undo
// stack keeps them).
class ETUndoCommandRemovePages : public ETUndoCommandFunModel {
public:
    ETUndoCommandRemovePages(ETPhotoFunModel* model, const ETPhotoFunPageList& pages, const QString& text = QString(),
        QUndoCommand* parent = nullptr);

    void doCoreAction() override;
    // The removed pages clear themselves through the undo manager.
    bool pushesFurtherCommands() const override { return true; }

    ETPhotoFunPageList pages() const { return myPages; }

private:
    ETPhotoFunPageList myPages;
};
