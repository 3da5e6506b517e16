#pragma once

#include "ETUndoCommandPage.h"

// Sets the lock flag of the first page of the given page's spread. The page
// snapshot holds no lock flag, so the command records the previous flag
// itself and puts it back on undo.
class ETUndoCommandPageLock : public ETUndoCommandPage {
public:
    ETUndoCommandPageLock(
        ETPhotoFunPage* page, int lock, const QString& text = QString(), QUndoCommand* parent = nullptr);

    void restoreStartMemento() override;
    void restoreEndMemento() override;
    void doCoreAction() override;

    int lock() const { return myLock; }
    int previousLock() const { return myPreviousLock; }

private:
    int myLock;
    int myPreviousLock = 0;
};
