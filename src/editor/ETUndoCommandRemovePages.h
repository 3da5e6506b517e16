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

    ETPhotoFunPageList pages() const { return myPages; }

private:
    ETPhotoFunPageList myPages;
};
