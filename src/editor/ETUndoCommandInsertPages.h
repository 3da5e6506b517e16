/*
 * Holds the pages and the index until the run. This class deletes no pages; its run reports them
 * to the stack, which keeps them while they are outside the document.
 */
#pragma once

#include "ETPhotoFunPageList.h"
#include "ETUndoCommandFunModel.h"

// Inserts pages into the document at an index.
class ETUndoCommandInsertPages : public ETUndoCommandFunModel {
public:
    ETUndoCommandInsertPages(ETPhotoFunModel* model, const ETPhotoFunPageList& pages, int index,
        const QString& text = QString(), QUndoCommand* parent = nullptr);

    void doCoreAction() override;

    ETPhotoFunPageList pages() const { return myPages; }
    int index() const { return myIndex; }

private:
    ETPhotoFunPageList myPages;
    int myIndex;
};
